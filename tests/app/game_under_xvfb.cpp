/*
 * Runs a program on an X server of its own and drives it from outside, through a second Xlib
 * connection to the same server. Construction starts the server, connects to it and only then
 * forks the program, which finds the server through DISPLAY. A test then waits for a top-level
 * window and hands its id to the calls that click, press keys, read pixels or ask it to close. The
 * program's progress can only be observed, so the waits poll until a deadline. Process ids and
 * connections are the shared state: an id that is not positive, or a null connection, leaves the
 * destructor nothing to release.
 */
#include "game_under_xvfb.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <utility>

namespace zenthoria::app::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Generous: two cores shared with a build may be slow to start an X server and a Qt program.
constexpr auto kStartDeadline = 20s;
// Within the start deadline this allows about 400 tries (20 s / 50 ms).
constexpr auto kPollInterval = 50ms;

// The class holds its connections as void*, so each Xlib call gets its type back here.
Display* AsDisplay(void* connection) {
    return static_cast<Display*>(connection);
}

// The X server writes its display number to this descriptor once it takes connections.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    const Clock::time_point deadline = Clock::now() + kStartDeadline;
    while (Clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        // A timeout and an interrupted poll both lead back to the deadline check; the short 100 ms
        // wait keeps that check frequent.
        if (::poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char c = 0;
        // The parent has closed its own writing end, so a server that exits early shows up here as
        // end of file, and the wait fails at once instead of running to the deadline.
        if (::read(fd, &c, 1) != 1) {
            break;
        }
        if (c == '\n') {
            return number;
        }
        number.push_back(c);
    }
    throw std::runtime_error("the X server did not start");
}

// Asks until the answer is yes, or the time is up.
template <typename Condition>
bool WaitUntil(Condition condition) {
    // The steady clock keeps the deadline right even if the system's time is set meanwhile.
    const Clock::time_point deadline = Clock::now() + kStartDeadline;
    while (Clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

// Polls the root's direct children, which is where top-level windows are when no window manager
// puts frames around them. Returns the first viewable window that found accepts, in stacking order
// from the bottom, or nullopt once the time is up.
template <typename Found>
std::optional<unsigned long> WaitForTopLevel(Display* display, Found found,
                                             Clock::duration within = kStartDeadline) {
    const Clock::time_point deadline = Clock::now() + within;
    while (Clock::now() < deadline) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) !=
            0) {
            for (unsigned int i = 0; i < count; ++i) {
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                    attributes.map_state == IsViewable &&
                    found(children[i], attributes.width, attributes.height)) {
                    // Copied first, because the id lies in the list that XFree releases.
                    const Window window = children[i];
                    XFree(children);
                    return window;
                }
            }
            XFree(children);
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return std::nullopt;
}

// Starts an X server (Xvfb or Xephyr, with its arguments after the display options) on the first
// free display; returns its process and the display's name.
std::pair<pid_t, std::string> StartXServer(const char* path, std::vector<std::string> arguments,
                                           const std::string& outerDisplay = "") {
    int ready[2] = {-1, -1};
    if (::pipe(ready) != 0) {
        throw std::runtime_error("no pipe");
    }
    // The descriptor goes to the server as a number in its arguments. It survives the exec because
    // pipe() does not mark its ends close-on-exec.
    const std::string fd = std::to_string(ready[1]);
    arguments.insert(arguments.begin(), {path, "-displayfd", fd});
    arguments.insert(arguments.end(), {"-nolisten", "tcp"});
    const pid_t server = ::fork();
    if (server == 0) {
        ::close(ready[0]);
        // Xephyr is itself a client of the outer server. The variable is set in the child alone,
        // so the test's own environment stays as it was.
        if (!outerDisplay.empty()) {
            ::setenv("DISPLAY", outerDisplay.c_str(), 1);
        }
        // execv wants writable char pointers. These point into the strings of arguments, which
        // must not change from here on.
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        ::execv(path, argv.data());
        ::_exit(127);
    }
    ::close(ready[1]);
    try {
        // A server that writes "7" and a newline gives the name ":7".
        const std::string name = ":" + ReadDisplayNumber(ready[0]);
        ::close(ready[0]);
        return {server, name};
    } catch (...) {
        ::close(ready[0]);
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
        throw;
    }
}

// Asks the server each time. The DisplayWidth and DisplayHeight macros give the size the
// connection remembers from its opening, which would be out of date after a resize.
std::pair<int, int> RootSize(Display* display) {
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height, &border,
                 &depth);
    return {static_cast<int>(width), static_cast<int>(height)};
}

// The size of the only monitor RandR reports, after asking the server to probe its outputs.
std::pair<int, int> ProbedMonitorSize(Display* display) {
    const Window root = DefaultRootWindow(display);
    // Only the side effect matters: this request makes the server probe its outputs, unlike
    // XRRGetScreenResourcesCurrent, so the monitors read next are up to date.
    XRRFreeScreenResources(XRRGetScreenResources(display, root));
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
    // With no monitor or several, 0 x 0 matches no real size, so ResizeScreen goes on polling.
    const std::pair<int, int> size =
        count == 1 ? std::pair(monitors[0].width, monitors[0].height) : std::pair(0, 0);
    XRRFreeMonitors(monitors);
    return size;
}

// Reads at most 4096 bytes, since the length of 1024 counts 32-bit units. A property that is
// missing or has another type than asked for gives an empty string.
std::string TextProperty(Display* display, unsigned long window, const char* property, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 1024, False,
                           type, &actualType, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        // Only format 8 holds plain bytes; with 16 or 32, count would be a number of wider items
        // and not of characters.
        if (format == 8) {
            text.assign(reinterpret_cast<const char*>(data), count);
        }
        XFree(data);
    }
    return text;
}

}  // namespace

GameUnderXvfb::GameUnderXvfb(const std::string& workFolder, const std::string& configFolder,
                             ScreenSetting screen)
    : GameUnderXvfb(ZENTHORIA_GAME, workFolder, configFolder, screen) {}

GameUnderXvfb::GameUnderXvfb(const std::string& program, const std::string& workFolder,
                             const std::string& configFolder, ScreenSetting screen) {
    if (screen.resizeable) {
        StartNestedDisplay(screen);
    } else {
        StartDisplay(screen);
    }
    // Opened before the game starts and kept open: under -terminate the server ends when its last
    // client leaves, so this connection also keeps it running after the game has gone.
    connection_ = XOpenDisplay(displayName_.c_str());
    if (connection_ == nullptr) {
        throw std::runtime_error("cannot connect to the X server");
    }
    StartGame(program, workFolder, configFolder, screen);
}

// Takes things down in the reverse order of their start: the game, our connection, its server, and
// last the outer server, on which the nested one depends. What WaitForGameEnd or StopDisplay has
// already finished is skipped.
GameUnderXvfb::~GameUnderXvfb() {
    if (game_ > 0) {
        ::kill(game_, SIGKILL);
        ::waitpid(game_, nullptr, 0);
    }
    if (connection_ != nullptr) {
        XCloseDisplay(AsDisplay(connection_));
    }
    if (display_ > 0) {
        ::kill(display_, SIGTERM);
        ::waitpid(display_, nullptr, 0);
    }
    if (outerConnection_ != nullptr) {
        XCloseDisplay(AsDisplay(outerConnection_));
    }
    if (outerDisplay_ > 0) {
        ::kill(outerDisplay_, SIGTERM);
        ::waitpid(outerDisplay_, nullptr, 0);
    }
}

void GameUnderXvfb::StartDisplay(const ScreenSetting& screen) {
    // Width, height and colour depth, such as "1920x1080x24".
    const std::string size =
        std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24";
    std::tie(display_, displayName_) =
        StartXServer(ZENTHORIA_XVFB, {"-screen", "0", size, "-terminate"});
}

void GameUnderXvfb::StartNestedDisplay(const ScreenSetting& screen) {
    // Room on the outer screen for the nested one to grow as well as shrink.
    std::string outerName;
    std::tie(outerDisplay_, outerName) =
        StartXServer(ZENTHORIA_XVFB, {"-screen", "0", "2560x1600x24"});
    // Stays open for the life of the object, because ResizeScreen works through it.
    outerConnection_ = XOpenDisplay(outerName.c_str());
    if (outerConnection_ == nullptr) {
        throw std::runtime_error("cannot connect to the outer X server");
    }
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    std::tie(display_, displayName_) =
        StartXServer(ZENTHORIA_XEPHYR, {"-screen", size, "-resizeable", "-terminate"}, outerName);
    // Xephyr may take connections before its window is on the outer screen, so wait for the window
    // too. Its exact size identifies it, and ResizeScreen needs its id.
    const std::optional<unsigned long> window = WaitForTopLevel(
        AsDisplay(outerConnection_),
        [&](Window /*window*/, int w, int h) { return w == screen.width && h == screen.height; });
    if (!window) {
        throw std::runtime_error("the nested X server shows no window");
    }
    nestedWindow_ = *window;
}

void GameUnderXvfb::StartGame(const std::string& program, const std::string& workFolder,
                              const std::string& configFolder, const ScreenSetting& screen) {
    const std::string display = "DISPLAY=" + displayName_;
    const std::string config = "XDG_CONFIG_HOME=" + configFolder;
    const std::string home = "HOME=" + workFolder;
    // This list is the game's whole environment, as execve passes on nothing else; a variable the
    // game needs must be added here. It holds bare pointers, so the strings behind them must live
    // until the exec. The dummy audio driver spares the tests a sound device.
    std::vector<const char*> environment = {display.c_str(), config.c_str(), home.c_str(),
                                            "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy"};
    // Built outside the if, so that the pointer pushed below does not outlive its string.
    const std::string scaleFactor = "QT_SCALE_FACTOR=" + screen.qtScaleFactor;
    if (!screen.qtScaleFactor.empty()) {
        environment.push_back(scaleFactor.c_str());
    }
    const std::vector<std::string> sanitizerSettings = SanitizerSettings();
    for (const std::string& setting : sanitizerSettings) {
        environment.push_back(setting.c_str());
    }
    environment.push_back(nullptr);
    std::string path = program;
    char* const arguments[] = {path.data(), nullptr};
    game_ = ::fork();
    if (game_ == 0) {
        // The folder changes before the exec, so a relative program path would be looked up from
        // workFolder. If either step fails, WaitForGameEnd reports exit code 127.
        if (::chdir(workFolder.c_str()) != 0) {
            ::_exit(127);
        }
        // execve takes the strings as non-const for C's sake; it does not change them.
        ::execve(path.c_str(), arguments, const_cast<char* const*>(environment.data()));
        ::_exit(127);
    }
}

std::optional<unsigned long> GameUnderXvfb::WaitForWindowOfSize(int width, int height) {
    return WaitForTopLevel(AsDisplay(connection_), [&](Window /*window*/, int w, int h) {
        return w == width && h == height;
    });
}

std::optional<unsigned long> GameUnderXvfb::WaitForWindowNotOfSize(int width, int height) {
    // Qt keeps tiny helper windows (1x1, 3x3) mapped; a box is larger.
    return WaitForTopLevel(AsDisplay(connection_), [&](Window /*window*/, int w, int h) {
        return (w != width || h != height) && w > 16 && h > 16;
    });
}

std::optional<unsigned long> GameUnderXvfb::WaitForGameWindow(std::optional<unsigned long> besides,
                                                              std::chrono::seconds deadline) {
    // The minimum of 400 x 300 leaves out helper windows and small boxes. An empty besides differs
    // from every id and so excludes nothing; passing the board's id finds a second large window.
    return WaitForTopLevel(
        AsDisplay(connection_),
        [&](Window window, int w, int h) { return window != besides && w >= 400 && h >= 300; },
        deadline);
}

WindowGeometry GameUnderXvfb::Geometry(unsigned long window) {
    Display* display = AsDisplay(connection_);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    int left = 0;
    int top = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, so the window's origin is
    // translated to the root to get its place on the screen.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
}

bool GameUnderXvfb::WaitUntilHidden(unsigned long window) {
    return WaitUntil([&] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(AsDisplay(connection_), window, &attributes) == 0 ||
               attributes.map_state != IsViewable;
    });
}

// Moves the server's real pointer, so the click goes to whatever window lies on top at that place.
// The point is given within the window: (50, 50) in a window at (518, 205) becomes (568, 255) on
// the screen.
void GameUnderXvfb::Click(unsigned long window, int x, int y) {
    Display* display = AsDisplay(connection_);
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    // Returns once the server has processed the events, which does not mean the game has handled
    // them; a test must still wait for the visible effect.
    XSync(display, False);
}

void GameUnderXvfb::PressReturn(unsigned long window) {
    Display* display = AsDisplay(connection_);
    // Fake keys go to the window with the input focus, and no window manager hands that out here.
    // The window must be viewable, or the server refuses the request.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // XTest takes key codes, which depend on the server's keyboard mapping, so the code is looked
    // up by symbol.
    const KeyCode enter = XKeysymToKeycode(display, XK_Return);
    XTestFakeKeyEvent(display, enter, True, CurrentTime);
    XTestFakeKeyEvent(display, enter, False, CurrentTime);
    XSync(display, False);
}

// Sends the message by which a window manager passes on a click on the close button. The program
// itself decides what to do with it, unlike XKillClient, which cuts its connection.
void GameUnderXvfb::RequestClose(unsigned long window) {
    Display* display = AsDisplay(connection_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // With format 32 Xlib takes the data from the long array, even where a long has 64 bits: first
    // the protocol's atom, then the time.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window, whatever
    // events it selected.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

// Returns raw pixel values row by row, so the one at (column, row) has index row * width + column,
// and a 60 x 60 area gives 3600 values. The area must lie inside a viewable window. If no image
// comes back, the list is empty.
std::vector<unsigned long> GameUnderXvfb::Pixels(unsigned long window, int x, int y, int width,
                                                 int height) {
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(AsDisplay(connection_), window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // XGetPixel deals with the image's byte order and row padding, which reading its data
            // directly would have to handle.
            pixels.push_back(XGetPixel(image, column, row));
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool GameUnderXvfb::WaitUntilPixelsDiffer(unsigned long window, int x, int y, int width, int height,
                                          const std::vector<unsigned long>& before) {
    // The first difference ends the wait, so a picture that is still changing counts as well.
    return WaitUntil([&] { return Pixels(window, x, y, width, height) != before; });
}

bool GameUnderXvfb::WaitUntilPixelsEqual(unsigned long window, int x, int y, int width, int height,
                                         const std::vector<unsigned long>& expected) {
    // Every pixel has to match, so pictures shown on the way to the expected one do not end the
    // wait.
    return WaitUntil([&] { return Pixels(window, x, y, width, height) == expected; });
}

std::string GameUnderXvfb::Title(unsigned long window) {
    Display* display = AsDisplay(connection_);
    const std::string title =
        TextProperty(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False));
    // The older WM_NAME may have one of several text types, so any is accepted; its bytes are
    // returned unconverted.
    return title.empty() ? TextProperty(display, window, "WM_NAME", AnyPropertyType) : title;
}

bool GameUnderXvfb::ResizeScreen(int width, int height) {
    if (outerConnection_ == nullptr) {
        throw std::logic_error("the screen is not resizeable");
    }
    Display* outer = AsDisplay(outerConnection_);
    // The nested screen follows the size of its window, which belongs to the outer server, so the
    // request goes there.
    XResizeWindow(outer, nestedWindow_, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    // Sends the buffered request now: the polling below talks only to the nested server and would
    // never flush this connection.
    XSync(outer, False);
    // Xephyr takes its window's size at once, but brings its RandR outputs, which Qt reads, up to
    // date only when a client asks it to probe them, as xrandr and a desktop's settings do.
    Display* display = AsDisplay(connection_);
    // The root window and the monitor change separately, so both must show the new size. The
    // outputs are probed only once the root has it.
    return WaitUntil([&] {
        return RootSize(display) == std::pair(width, height) &&
               ProbedMonitorSize(display) == std::pair(width, height);
    });
}

void GameUnderXvfb::SignalGame(int signal) {
    ::kill(game_, signal);
}

void GameUnderXvfb::StopDisplay() {
    // Our own connection first: Xlib ends a client whose server goes away.
    XCloseDisplay(AsDisplay(connection_));
    // Cleared, as display_ is below, so that the destructor does not release them again. From here
    // on, calls that use the connection are out; SignalGame and WaitForGameEnd work without it.
    connection_ = nullptr;
    ::kill(display_, SIGTERM);
    ::waitpid(display_, nullptr, 0);
    display_ = -1;
}

ProcessEnd GameUnderXvfb::WaitForGameEnd(std::chrono::seconds deadline) {
    // Passed by reference: once the game has ended, game_ is -1 and the destructor leaves it
    // alone.
    return WaitForProcessEnd(game_, deadline);  // the destructor kills a game still running
}

}  // namespace zenthoria::app::testing
