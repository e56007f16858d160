/*
 * Runs the game under a headless sway and drives it with a helper process that owns a virtual
 * pointer. Starting goes compositor, game, pointer, since the latter two connect to the socket the
 * first creates; EndAll() ends the compositor last. Windows and output are queried and set through
 * swaymsg, with jq picking the values out, and a change of the output is polled until sway reports
 * it. Pointer commands go as text lines over a pipe, each answered before the next is sent.
 * outputWidth_, outputHeight_ and scale_ mirror the output and must change along with it.
 */
#include "game_under_sway.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QLibraryInfo>
#include <QVersionNumber>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "compositor_processes.h"
#include "key_file_helpers.h"

namespace zenthoria::app::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The compositor's configuration: one output of that mode and scale, every window floating (so
// that it keeps the size it asks for), no borders, no bar, no X server.
std::string CompositorConfig(const OutputSetting& output) {
    std::ostringstream config;
    // The scale goes in as the text it was given, so 1920, 1080 and "1.5" make "output HEADLESS-1
    // mode 1920x1080 scale 1.5 position 0 0".
    config << "output HEADLESS-1 mode " << output.width << "x" << output.height << " scale "
           << output.scale << " position 0 0\n"
           << "xwayland disable\n"
           << "default_border none\n"
           << "default_floating_border none\n"
           << "focus_follows_mouse no\n"
           << "for_window [app_id=\".*\"] floating enable\n";
    return config.str();
}

}  // namespace

GameUnderSway::GameUnderSway(const std::string& workFolder, const std::string& configFolder,
                             OutputSetting output)
    : outputWidth_(output.width), outputHeight_(output.height), scale_(std::stod(output.scale)) {
    // A pointer or compositor that died must fail the test, not end it by SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    // If a step throws, the destructor won't run. EndAll() can tell which steps had not been
    // reached: their descriptors are still -1 and the folder's name is empty.
    try {
        StartCompositor(output);
        gameRuntimeFolder_ = MakeFolder(workFolder + "/runtime-XXXXXX");
        StartGame(workFolder, configFolder);
        StartPointer();
    } catch (...) {
        EndAll();
        throw;
    }
}

GameUnderSway::~GameUnderSway() {
    EndAll();
}

void GameUnderSway::EndAll() {
    EndChild(game_, SIGKILL, 5s);
    if (pointerInput_ >= 0) {
        ::close(pointerInput_);  // the pointer ends at the end of its input
        pointerInput_ = -1;
    }
    EndChild(pointer_, SIGTERM, 5s);
    if (pointerOutput_ >= 0) {
        ::close(pointerOutput_);
        pointerOutput_ = -1;
    }
    EndChild(compositor_, SIGTERM, 10s);
    if (!runtimeFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeFolder_, ignored);
        runtimeFolder_.clear();
    }
}

void GameUnderSway::StartCompositor(const OutputSetting& output) {
    runtimeFolder_ = MakeCompositorFolder("/tmp/zenthoria-sway-XXXXXX");
    const std::string config = runtimeFolder_ + "/config";
    test_support::WriteWholeFile(config, CompositorConfig(output));
    HandToCompositorUser(config);
    compositor_ =
        Spawn({ZENTHORIA_SWAY, "-c", config},
              {"XDG_RUNTIME_DIR=" + runtimeFolder_, "HOME=" + runtimeFolder_, "PATH=/usr/bin:/bin",
               "WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"},
              runtimeFolder_, runtimeFolder_ + "/sway.log", true);
    // Sway picks the names of both sockets itself, so they are looked up by pattern until each
    // exists; an empty string means that one is not there yet.
    const bool listening = WaitUntil([&] {
        socket_ = FirstMatch(runtimeFolder_ + "/wayland-[0-9]");
        ipcSocket_ = FirstMatch(runtimeFolder_ + "/sway-ipc.*.sock");
        return !socket_.empty() && !ipcSocket_.empty();
    });
    if (!listening) {
        throw std::runtime_error("the compositor did not start: " + CompositorLog());
    }
    // The output exists, at its scale, once the configuration has been applied.
    const bool configured = WaitUntil([&] { return ReportedScale() == scale_; });
    if (!configured) {
        throw std::runtime_error("the compositor's output did not come up: " + CompositorLog());
    }
}

std::string GameUnderSway::CompositorLog() const {
    return test_support::ReadWholeFile(runtimeFolder_ + "/sway.log").value_or("(no log)");
}

std::string GameUnderSway::GameOutput() const {
    return test_support::ReadWholeFile(gameRuntimeFolder_ + "/game.log").value_or("");
}

void GameUnderSway::StartGame(const std::string& workFolder, const std::string& configFolder) {
    game_ = StartGameOn(socket_, gameRuntimeFolder_, workFolder, configFolder);
}

void GameUnderSway::StartPointer() {
    int toPointer[2] = {-1, -1};
    int fromPointer[2] = {-1, -1};
    // Close-on-exec keeps this process's ends out of the helper. Were it to inherit the write end
    // of its own input, closing pointerInput_ here would not end that input.
    if (::pipe2(toPointer, O_CLOEXEC) != 0 || ::pipe2(fromPointer, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe");
    }
    pointer_ = Spawn(
        {ZENTHORIA_VIRTUAL_POINTER, std::to_string(outputWidth_), std::to_string(outputHeight_)},
        {"WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + gameRuntimeFolder_}, "",
        gameRuntimeFolder_ + "/pointer.log", false, toPointer[0], fromPointer[1]);
    ::close(toPointer[0]);
    ::close(fromPointer[1]);
    // The helper's ends were closed just above, so if it dies the read in PointerCommand() meets
    // the end of the file instead of waiting for its full time.
    pointerInput_ = toPointer[1];
    pointerOutput_ = fromPointer[0];
}

std::string GameUnderSway::Command(const std::string& line) {
    return CommandOutput(line);
}

std::string GameUnderSway::PointerCommand(const std::string& line) {
    const std::string sent = line + "\n";
    // With SIGPIPE ignored by the constructor, writing to a dead helper returns -1 here.
    if (::write(pointerInput_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) {
        throw std::runtime_error("the pointer is gone");
    }
    std::string answer;
    const Clock::time_point deadline = Clock::now() + kStartDeadline;
    while (Clock::now() < deadline) {
        pollfd ready{pointerOutput_, POLLIN, 0};
        // Waits in slices of 100 ms, so the deadline is checked again even if nothing arrives; an
        // interrupted poll takes the same path.
        if (::poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char c = 0;
        // One byte at a time, so nothing past the newline is taken from the next answer. End of
        // file or an error leaves the loop for the throw below.
        if (::read(pointerOutput_, &c, 1) != 1) {
            break;
        }
        if (c == '\n') {
            return answer;
        }
        answer.push_back(c);
    }
    throw std::runtime_error("the pointer did not answer \"" + line + "\"");
}

std::vector<ShownWindow> GameUnderSway::GameWindows() {
    // Walks the whole tree, tiled and floating nodes alike, and prints a line per window of the
    // game, such as "7 560 240 800 600": id, left, top, width, height.
    const std::string filter =
        "[recurse(.nodes[]?, .floating_nodes[]?) | select(.pid == " + std::to_string(game_) +
        ")] | .[] | \"\\(.id) \\(.rect.x) \\(.rect.y) \\(.rect.width) \\(.rect.height)\"";
    std::istringstream lines(Command(std::string(ZENTHORIA_SWAYMSG) + " -s " + ipcSocket_ +
                                     " -t get_tree -r | " + ZENTHORIA_JQ + " -r '" + filter + "'"));
    std::vector<ShownWindow> windows;
    ShownWindow window;
    while (lines >> window.id >> window.left >> window.top >> window.width >> window.height) {
        windows.push_back(window);
    }
    return windows;
}

std::optional<long> GameUnderSway::FocusedWindow() {
    // Workspaces can hold the focus too but have no pid, so they are left out. With no window to
    // report, jq's `// empty` prints nothing instead of "null", which stol would throw on.
    const std::string focused = Command(
        std::string(ZENTHORIA_SWAYMSG) + " -s " + ipcSocket_ + " -t get_tree -r | " + ZENTHORIA_JQ +
        " -r '[recurse(.nodes[]?, .floating_nodes[]?) | select(.focused and .pid)]"
        " | .[0].id // empty'");
    if (focused.empty()) {
        return std::nullopt;
    }
    return std::stol(focused);
}

void GameUnderSway::CloseWindow(long id) {
    Command(std::string(ZENTHORIA_SWAYMSG) + " -s " + ipcSocket_ +
            " '[con_id=" + std::to_string(id) + "] kill'");
}

double GameUnderSway::ReportedScale() {
    const std::string scale = Command(std::string(ZENTHORIA_SWAYMSG) + " -s " + ipcSocket_ +
                                      " -t get_outputs -r | " + ZENTHORIA_JQ + " -r '.[0].scale'");
    // strtod gives 0 for an empty answer where stod would throw, so a wait on this value just goes
    // round again.
    return std::strtod(scale.c_str(), nullptr);
}

int GameUnderSway::LogicalWidth() const {
    // The fraction is cut off: 1920 at scale 1.5 gives 1280, 1366 gives 910 (from 910.67).
    return static_cast<int>(outputWidth_ / scale_);
}

int GameUnderSway::LogicalHeight() const {
    return static_cast<int>(outputHeight_ / scale_);
}

bool GameUnderSway::WindowsFollowTheScale() const {
    // Both sides must support fractional scaling: the Qt library loaded at run time, and the
    // compositor, which is asked below over a connection of its own.
    if (QLibraryInfo::version() < QVersionNumber(6, 5)) {
        return false;
    }
    wl_display* display = wl_display_connect(socket_.c_str());
    if (display == nullptr) {
        return false;
    }
    bool offered = false;
    const wl_registry_listener listener = {
        [](void* data, wl_registry* /*registry*/, std::uint32_t /*name*/, const char* interface,
           std::uint32_t /*version*/) {
            if (std::string_view(interface) == "wp_fractional_scale_manager_v1") {
                *static_cast<bool*>(data) = true;
            }
        },
        [](void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    // Returns once the compositor has handled the request for the registry, so its announcements
    // have come in and `offered` is settled.
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offered;
}

void GameUnderSway::SetOutputScale(const std::string& scale) {
    Command(std::string(ZENTHORIA_SWAYMSG) + " -s " + ipcSocket_ + " output HEADLESS-1 scale " +
            scale);
    // Set before the wait, which compares against it. The comparison is exact, so the scale must
    // be one that sway reports back unchanged. The pointer keeps running, as its positions depend
    // on the mode alone.
    scale_ = std::stod(scale);
    const bool applied = WaitUntil([&] { return ReportedScale() == scale_; });
    if (!applied) {
        throw std::runtime_error("the output's scale did not change");
    }
}

std::string GameUnderSway::ReportedMode() {
    return Command(std::string(ZENTHORIA_SWAYMSG) + " -s " + ipcSocket_ + " -t get_outputs -r | " +
                   ZENTHORIA_JQ +
                   " -r '\"\\(.[0].current_mode.width)x\\(.[0].current_mode.height)\"'");
}

void GameUnderSway::SetOutput(const OutputSetting& output) {
    const std::string mode = std::to_string(output.width) + "x" + std::to_string(output.height);
    Command(std::string(ZENTHORIA_SWAYMSG) + " -s " + ipcSocket_ + " output HEADLESS-1 mode " +
            mode + " scale " + output.scale);
    scale_ = std::stod(output.scale);
    // StartPointer() at the end passes these to the new helper, so they must hold the new mode by
    // then.
    outputWidth_ = output.width;
    outputHeight_ = output.height;
    const bool applied =
        WaitUntil([&] { return ReportedScale() == scale_ && ReportedMode() == mode; });
    if (!applied) {
        throw std::runtime_error("the output did not change to " + mode + " at scale " +
                                 output.scale + ": " + ReportedMode());
    }
    // The pointer's positions are fractions of the mode it was started with.
    if (pointerInput_ >= 0) {
        ::close(pointerInput_);
        pointerInput_ = -1;
    }
    EndChild(pointer_, SIGTERM, 5s);
    if (pointerOutput_ >= 0) {
        ::close(pointerOutput_);
        pointerOutput_ = -1;
    }
    StartPointer();
}

QImage GameUnderSway::CaptureOutput() {
    const std::string file = gameRuntimeFolder_ + "/capture.ppm";
    Command("WAYLAND_DISPLAY=" + socket_ + " " + ZENTHORIA_GRIM + " -t ppm " + file);
    return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
}

QImage GameUnderSway::Capture(int left, int top, int width, int height) {
    const std::string file = gameRuntimeFolder_ + "/capture.ppm";
    std::ostringstream command;
    // Grim takes the region in the layout's units and draws it at the output's scale: 300x200 at
    // scale 1.5 gives an image of 450 x 300 pixels.
    command << "WAYLAND_DISPLAY=" << socket_ << " " << ZENTHORIA_GRIM << " -t ppm -g '" << left
            << "," << top << " " << width << "x" << height << "' " << file;
    Command(command.str());
    return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
}

void GameUnderSway::MovePointer(int outputX, int outputY) {
    if (PointerCommand("move " + std::to_string(outputX) + " " + std::to_string(outputY)) != "ok") {
        throw std::runtime_error("the pointer did not move");
    }
}

void GameUnderSway::PressButton() {
    if (PointerCommand("press") != "ok") {
        throw std::runtime_error("the button did not go down");
    }
}

void GameUnderSway::ReleaseButton() {
    if (PointerCommand("release") != "ok") {
        throw std::runtime_error("the button did not come up");
    }
}

void GameUnderSway::Click(int outputX, int outputY) {
    // The button is released before parking, as a move with it held would be a drag.
    MovePointer(outputX, outputY);
    PressButton();
    ReleaseButton();
    ParkPointer();
}

void GameUnderSway::ParkPointer() {
    MovePointer(0, 0);
}

std::optional<GameWait> GameUnderSway::GameWaiting() {
    // The GUI thread's system call and its first argument: its event loop waits in poll(), a
    // handler's pause sleeps and a waited cue waits on a condition (a futex, at its address).
    std::ifstream current("/proc/" + std::to_string(game_) + "/task/" + std::to_string(game_) +
                          "/syscall");
    // A blocked thread's line begins with the call's number and first argument, as in "202
    // 0x7f10a0 ..."; for a running one it is the word "running", which fails to read as a number.
    // The main thread's id equals the process's, hence the id twice in the path.
    long number = -1;
    std::string firstArgument;
    if (!(current >> number >> firstArgument)) {
        return std::nullopt;  // "running", or gone
    }
    if (number == SYS_futex) {
        return GameWait{false, firstArgument};
    }
    // The flag tells a sleep from a wait on a futex; the event loop's poll and other calls fall
    // through to nullopt.
    if (number == SYS_nanosleep || number == SYS_clock_nanosleep) {
        return GameWait{true, firstArgument};
    }
    return std::nullopt;
}

void GameUnderSway::SignalGame(int signal) {
    ::kill(game_, signal);
}

void GameUnderSway::StopCompositor() {
    EndChild(compositor_, SIGTERM, 10s);
}

void GameUnderSway::EndSession(bool compositorFirst) {
    // The two signals go out back to back with no wait between, so this sets the order of sending,
    // not the order in which the processes end. Here the compositor alone is waited for; the game
    // is left to WaitForGameEnd().
    if (compositorFirst) {
        ::kill(compositor_, SIGTERM);
        ::kill(game_, SIGTERM);
    } else {
        ::kill(game_, SIGTERM);
        ::kill(compositor_, SIGTERM);
    }
    EndChild(compositor_, SIGTERM, 10s);
}

std::string GameUnderSway::GameThreads() const {
    const auto firstLine = [](const std::string& path) {
        const std::string text = test_support::ReadWholeFile(path).value_or("?");
        return text.substr(0, text.find('\n'));
    };
    const auto callName = [](long number) -> std::string {
        switch (number) {
            case SYS_pause:
                return "pause";
            case SYS_futex:
                return "futex";
            case SYS_poll:
            case SYS_ppoll:
                return "poll";
            default:
                return "call " + std::to_string(number);
        }
    };
    std::string threads;
    // Lets a game that is gone give an empty text instead of an exception.
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(game_) + "/task", error)) {
        const std::string folder = task.path().string();
        std::istringstream call(firstLine(folder + "/syscall"));
        long number = -1;
        // Adds a line such as "name: futex"; where no number can be read, as for a running thread,
        // the file's own text stands in.
        threads += "\n  " + firstLine(folder + "/comm") + ": " +
                   ((call >> number) ? callName(number) : call.str());
    }
    return threads;
}

ProcessEnd GameUnderSway::WaitForGameEnd(std::chrono::seconds deadline) {
    return WaitForProcessEnd(game_, deadline);  // the destructor kills a game still running
}

}  // namespace zenthoria::app::testing
