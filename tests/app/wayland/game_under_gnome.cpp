/*
 * Brings up a headless GNOME Shell on two private D-Bus buses, starts the game as its client and
 * steers both from outside. The order is fixed: the buses give the shell its addresses, the
 * shell's socket gives the game its display, and EndAll() ends the game first and the buses last,
 * also after a failed start. Questions and presses travel as JavaScript through Evaluate(), which
 * runs gdbus on the session bus and hands back the answer's text; screenshots use a D-Bus method
 * of their own and come back through a file.
 */
#include "game_under_gnome.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <filesystem>
#include <sstream>

#include "compositor_processes.h"
#include "key_file_helpers.h"

namespace zenthoria::app::testing {
namespace {

using namespace std::chrono_literals;

// A bus of the shell's user that the test's own user may use too, without any activatable
// services: what the shell would start on demand fails at once instead.
std::string BusConfig(const std::string& type, const std::string& address) {
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n  <type>" +
           type + "</type>\n  <listen>" + address +
           "</listen>\n  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n    <allow user=\"*\"/>\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n"
           "</busconfig>\n";
}

// The numbers of a JSON answer, in order.
std::vector<long> Numbers(const std::string& json) {
    std::string spaced = json;
    for (char& c : spaced) {
        // Whatever is not a digit or a minus becomes a blank, so "[[12,0,-5,800,600]]" yields 12,
        // 0, -5, 800 and 600. A fraction would split in two (1.5 into 1 and 5), so the scripts'
        // answers must be whole numbers.
        if (!(c == '-' || (c >= '0' && c <= '9'))) {
            c = ' ';
        }
    }
    std::istringstream numbers(spaced);
    std::vector<long> found;
    long number = 0;
    while (numbers >> number) {
        found.push_back(number);
    }
    return found;
}

}  // namespace

GameUnderGnome::GameUnderGnome(const std::string& workFolder, const std::string& configFolder) {
    if (std::string(ZENTHORIA_GNOME_SHELL).empty() || std::string(ZENTHORIA_GDBUS).empty() ||
        std::string(ZENTHORIA_DBUS_DAEMON).empty()) {
        throw ShellUnavailable("gnome-shell, gdbus or dbus-daemon is not installed");
    }
    // A shell or bus that died must fail the test, not end it by SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    // A constructor that throws gets no destructor call, so whatever had started by then is ended
    // here before the error goes on.
    try {
        runtimeFolder_ = MakeCompositorFolder("/tmp/zenthoria-gnome-XXXXXX");
        StartBuses();
        StartShell();
        gameRuntimeFolder_ = MakeFolder(workFolder + "/runtime-XXXXXX");
        game_ = StartGameOn(socket_, gameRuntimeFolder_, workFolder, configFolder);
    } catch (...) {
        EndAll();
        throw;
    }
}

GameUnderGnome::~GameUnderGnome() {
    EndAll();
}

void GameUnderGnome::EndAll() {
    // Clients go before what they depend on: the game before the shell, the shell before its
    // buses. After a start that failed early some of these are still -1, and EndChild() is called
    // with that.
    EndChild(game_, SIGKILL, 5s);
    EndChild(shell_, SIGTERM, 10s);
    EndChild(sessionBusDaemon_, SIGTERM, 5s);
    EndChild(systemBusDaemon_, SIGTERM, 5s);
    if (!runtimeFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeFolder_, ignored);
        runtimeFolder_.clear();
    }
}

void GameUnderGnome::StartBuses() {
    sessionBus_ = "unix:path=" + runtimeFolder_ + "/session-bus";
    systemBus_ = "unix:path=" + runtimeFolder_ + "/system-bus";
    const auto start = [&](const std::string& type, const std::string& address) {
        const std::string config = runtimeFolder_ + "/" + type + "-bus.conf";
        test_support::WriteWholeFile(config, BusConfig(type, address));
        HandToCompositorUser(config);
        // --nofork keeps the daemon in the spawned process, so the returned pid is the one that
        // EndAll() must end.
        return Spawn({ZENTHORIA_DBUS_DAEMON, "--config-file=" + config, "--nofork"},
                     {"PATH=/usr/bin:/bin"}, runtimeFolder_,
                     runtimeFolder_ + "/" + type + "-bus.log", true);
    };
    sessionBusDaemon_ = start("session", sessionBus_);
    systemBusDaemon_ = start("system", systemBus_);
    const bool listening = WaitUntil([&] {
        return !FirstMatch(runtimeFolder_ + "/session-bus").empty() &&
               !FirstMatch(runtimeFolder_ + "/system-bus").empty();
    });
    if (!listening) {
        throw std::runtime_error("the shell's buses did not start");
    }
}

void GameUnderGnome::StartShell() {
    // Settings at their defaults for a GNOME session, as its desktop's name selects them: mutter
    // attaches a modal dialog to its parent there, and centres it on it.
    shell_ =
        Spawn({ZENTHORIA_GNOME_SHELL, "--headless", "--wayland", "--no-x11", "--virtual-monitor",
               std::to_string(kOutputWidth) + "x" + std::to_string(kOutputHeight), "--unsafe-mode"},
              {"XDG_RUNTIME_DIR=" + runtimeFolder_, "HOME=" + runtimeFolder_, "PATH=/usr/bin:/bin",
               "DBUS_SESSION_BUS_ADDRESS=" + sessionBus_, "DBUS_SYSTEM_BUS_ADDRESS=" + systemBus_,
               "GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1", "XDG_CURRENT_DESKTOP=GNOME"},
              runtimeFolder_, runtimeFolder_ + "/shell.log", true);
    // Up once it answers; it starts in its overview, which covers the windows.
    bool up = false;
    WaitUntil([&] {
        // The pid is reaped here, so it is forgotten as well: the system may give it to another
        // process, which EndAll() would then signal.
        if (::waitpid(shell_, nullptr, WNOHANG) == shell_) {
            shell_ = -1;
            return true;  // it gave up
        }
        socket_ = FirstMatch(runtimeFolder_ + "/wayland-[0-9]");
        // Asked anew each round: the script hides the overview once startup is over, and its last
        // expression becomes the answer. While the overview is still visible that is "false", and
        // an unanswered call is nullopt; both mean another round.
        up = !socket_.empty() &&
             Evaluate(
                 "if (!Main.layoutManager._startingUp) Main.overview.hide();"
                 " !Main.layoutManager._startingUp && !Main.overview.visible") == "true";
        return up;
    });
    if (!up) {
        const std::string log = ShellLog();
        throw std::runtime_error("gnome-shell did not start" + (log.empty() ? "" : ": " + log));
    }
    // The test's pointer, made before any press: the shell drops the events of a virtual device
    // made in the same call. It is parked in the bottom-right corner, where the game shows nothing
    // (the top-left one opens the overview).
    const std::optional<std::string> pointer = Evaluate(
        "const Clutter = imports.gi.Clutter; const GLib = imports.gi.GLib;"
        " global.zenthoriaPointer = Clutter.get_default_backend().get_default_seat()"
        ".create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);"
        " global.zenthoriaPointer.notify_absolute_motion(GLib.get_monotonic_time(), " +
        std::to_string(kOutputWidth - 1) + ", " + std::to_string(kOutputHeight - 1) + "); true");
    if (pointer != "true") {
        throw std::runtime_error("the shell made no pointer: " + pointer.value_or("no answer"));
    }
}

std::string GameUnderGnome::ShellLog() const {
    return test_support::ReadWholeFile(runtimeFolder_ + "/shell.log").value_or("(no log)");
}

std::string GameUnderGnome::GameOutput() const {
    return test_support::ReadWholeFile(gameRuntimeFolder_ + "/game.log").value_or("");
}

std::optional<std::string> GameUnderGnome::Evaluate(const std::string& script) {
    // The script is passed on the command line inside single quotes, so one within it would end
    // the argument early.
    if (script.find('\'') != std::string::npos) {
        throw std::logic_error("a script for the shell must not hold a single quote");
    }
    // gdbus prints "(true, 'ANSWER')".
    const std::string answer =
        CommandOutput("DBUS_SESSION_BUS_ADDRESS=" + sessionBus_ + " " + ZENTHORIA_GDBUS +
                      " call --session --dest org.gnome.Shell --object-path /org/gnome/Shell"
                      " --method org.gnome.Shell.Eval '" +
                      script + "' 2>/dev/null");
    const std::string succeeded = "(true, '";
    // For "(true, 'true')", 14 characters, the prefix takes 8 and the end 2, which leaves the 4 of
    // "true". A failed script starts with "(false" and a failed gdbus call has its message
    // discarded, so both give nullopt.
    if (!answer.starts_with(succeeded) || !answer.ends_with("')")) {
        return std::nullopt;
    }
    return answer.substr(succeeded.size(), answer.size() - succeeded.size() - 2);
}

std::vector<ShownWindow> GameUnderGnome::GameWindows() {
    // Matched by process id, so the windows of other clients stay out. Each window answers with
    // five numbers: its id, then its frame's left, top, width and height.
    const std::optional<std::string> answer =
        Evaluate("global.get_window_actors().filter(a => a.visible && a.meta_window.get_pid() == " +
                 std::to_string(game_) +
                 ").map(a => { const r = a.meta_window.get_frame_rect();"
                 " return [a.meta_window.get_id(), r.x, r.y, r.width, r.height]; })");
    const std::vector<long> numbers = Numbers(answer.value_or(""));
    std::vector<ShownWindow> windows;
    for (std::size_t at = 0; at + 5 <= numbers.size(); at += 5) {
        windows.push_back({numbers[at], static_cast<int>(numbers[at + 1]),
                           static_cast<int>(numbers[at + 2]), static_cast<int>(numbers[at + 3]),
                           static_cast<int>(numbers[at + 4])});
    }
    return windows;
}

bool GameUnderGnome::WindowsAtRest() {
    // Looks at the windows of all clients. With none there every() is true, so this can't stand in
    // for waiting until a window shows; no answer counts as not at rest.
    return Evaluate(
               "global.get_window_actors().every(a =>"
               " a.scale_x === 1 && a.scale_y === 1 && a.opacity === 255)") == "true";
}

std::optional<long> GameUnderGnome::FocusedWindow() {
    const std::vector<long> focused =
        Numbers(Evaluate("global.display.focus_window ? global.display.focus_window.get_id() : -1")
                    .value_or(""));
    if (focused.size() != 1 || focused[0] < 0) {
        return std::nullopt;
    }
    return focused[0];
}

void GameUnderGnome::CloseWindow(long id) {
    // An id that matches no window does nothing. This just sends the request, so the window may
    // still be listed when the call returns.
    Evaluate("global.get_window_actors().map(a => a.meta_window).filter(w => w.get_id() == " +
             std::to_string(id) + ").forEach(w => w.delete(global.get_current_time())); true");
}

QImage GameUnderGnome::CaptureOutput() {
    // Written by the shell's user, into its own folder.
    const std::string file = runtimeFolder_ + "/capture.png";
    CommandOutput("DBUS_SESSION_BUS_ADDRESS=" + sessionBus_ + " " + ZENTHORIA_GDBUS +
                  " call --session --dest org.gnome.Shell.Screenshot"
                  " --object-path /org/gnome/Shell/Screenshot"
                  " --method org.gnome.Shell.Screenshot.Screenshot false false " +
                  file + " 2>/dev/null");
    // The image is read in full before its file goes. Removing it keeps an earlier picture from
    // passing for the result of a later call that failed; that one gives a null image.
    QImage captured(QString::fromStdString(file));
    std::filesystem::remove(file);
    return captured.convertToFormat(QImage::Format_RGB32);
}

void GameUnderGnome::Click(int outputX, int outputY) {
    // Motion, press, release and parking go in one script, in that order, so the parking motion is
    // issued before a capture can follow. For 100, 200 the first motion reads "100 + 0.5, 200 +
    // 0.5", which the shell adds up to 100.5, 200.5.
    const std::string press =
        "const Clutter = imports.gi.Clutter; const GLib = imports.gi.GLib;"
        " const pointer = global.zenthoriaPointer; const now = () => GLib.get_monotonic_time();"
        " pointer.notify_absolute_motion(now(), " +
        std::to_string(outputX) + " + 0.5, " + std::to_string(outputY) +
        " + 0.5);"
        " pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);"
        " pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);"
        " pointer.notify_absolute_motion(now(), " +
        std::to_string(kOutputWidth - 1) + ", " + std::to_string(kOutputHeight - 1) + "); true";
    if (Evaluate(press) != "true") {
        throw std::runtime_error("the shell did not take the press");
    }
}

}  // namespace zenthoria::app::testing
