#include "game_under_xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace zenthoria::app::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Generous: two cores shared with a build may be slow to start an X server and a Qt program.
constexpr auto kStartDeadline = 20s;
constexpr auto kPollInterval = 50ms;

Display* AsDisplay(void* connection) {
    return static_cast<Display*>(connection);
}

// The X server writes its display number to this descriptor once it takes connections.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    const Clock::time_point deadline = Clock::now() + kStartDeadline;
    while (Clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char c = 0;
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
    const Clock::time_point deadline = Clock::now() + kStartDeadline;
    while (Clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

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

}  // namespace

GameUnderXvfb::GameUnderXvfb(const std::string& workFolder, const std::string& configFolder,
                             ScreenSetting screen) {
    StartDisplay(screen);
    connection_ = XOpenDisplay(displayName_.c_str());
    if (connection_ == nullptr) {
        throw std::runtime_error("cannot connect to the X server");
    }
    StartGame(workFolder, configFolder, screen);
}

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
}

void GameUnderXvfb::StartDisplay(const ScreenSetting& screen) {
    const std::string size =
        std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24";
    int ready[2] = {-1, -1};
    if (::pipe(ready) != 0) {
        throw std::runtime_error("no pipe");
    }
    display_ = ::fork();
    if (display_ == 0) {
        ::close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        ::execl(ZENTHORIA_XVFB, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(),
                "-nolisten", "tcp", "-terminate", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    try {
        displayName_ = ":" + ReadDisplayNumber(ready[0]);
    } catch (...) {
        ::close(ready[0]);
        throw;
    }
    ::close(ready[0]);
}

void GameUnderXvfb::StartGame(const std::string& workFolder, const std::string& configFolder,
                              const ScreenSetting& screen) {
    const std::string display = "DISPLAY=" + displayName_;
    const std::string config = "XDG_CONFIG_HOME=" + configFolder;
    const std::string home = "HOME=" + workFolder;
    std::vector<const char*> environment = {display.c_str(), config.c_str(), home.c_str(),
                                            "QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy"};
    const std::string scaleFactor = "QT_SCALE_FACTOR=" + screen.qtScaleFactor;
    if (!screen.qtScaleFactor.empty()) {
        environment.push_back(scaleFactor.c_str());
    }
    const std::vector<std::string> sanitizerSettings = SanitizerSettings();
    for (const std::string& setting : sanitizerSettings) {
        environment.push_back(setting.c_str());
    }
    environment.push_back(nullptr);
    char program[] = ZENTHORIA_GAME;
    char* const arguments[] = {program, nullptr};
    game_ = ::fork();
    if (game_ == 0) {
        if (::chdir(workFolder.c_str()) != 0) {
            ::_exit(127);
        }
        // execve takes the strings as non-const for C's sake; it does not change them.
        ::execve(program, arguments, const_cast<char* const*>(environment.data()));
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
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
}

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
    XSync(display, False);
}

void GameUnderXvfb::PressReturn(unsigned long window) {
    Display* display = AsDisplay(connection_);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    const KeyCode enter = XKeysymToKeycode(display, XK_Return);
    XTestFakeKeyEvent(display, enter, True, CurrentTime);
    XTestFakeKeyEvent(display, enter, False, CurrentTime);
    XSync(display, False);
}

void GameUnderXvfb::RequestClose(unsigned long window) {
    Display* display = AsDisplay(connection_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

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
            pixels.push_back(XGetPixel(image, column, row));
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool GameUnderXvfb::WaitUntilPixelsDiffer(unsigned long window, int x, int y, int width, int height,
                                          const std::vector<unsigned long>& before) {
    return WaitUntil([&] { return Pixels(window, x, y, width, height) != before; });
}

bool GameUnderXvfb::WaitUntilPixelsEqual(unsigned long window, int x, int y, int width, int height,
                                         const std::vector<unsigned long>& expected) {
    return WaitUntil([&] { return Pixels(window, x, y, width, height) == expected; });
}

void GameUnderXvfb::SignalGame(int signal) {
    ::kill(game_, signal);
}

void GameUnderXvfb::StopDisplay() {
    // Our own connection first: Xlib ends a client whose server goes away.
    XCloseDisplay(AsDisplay(connection_));
    connection_ = nullptr;
    ::kill(display_, SIGTERM);
    ::waitpid(display_, nullptr, 0);
    display_ = -1;
}

ProcessEnd GameUnderXvfb::WaitForGameEnd(std::chrono::seconds deadline) {
    return WaitForProcessEnd(game_, deadline);  // the destructor kills a game still running
}

}  // namespace zenthoria::app::testing
