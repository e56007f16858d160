#include "ui/qt/session/screen_follower.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace zenthoria::ui {

ScreenFollower::ScreenFollower(QWidget& window, std::function<void()> changed)
    : QObject(&window),
      window_(window),
      changed_(std::move(changed)),
      allTold_([this] { answer_.start(); }),
      scaleWatch_([this] { burstOver_.start(); }) {
    // Qt 6.8 takes on the scale the compositor prefers for each window a moment after the output's
    // own events, through its own queue: answered at once, a change of scale could find the windows
    // not yet following it and show them anew for nothing.
    burstOver_.setSingleShot(true);
    burstOver_.setInterval(0);
    connect(&burstOver_, &QTimer::timeout, this, [this] { allTold_.Start(); });
    // Outside the handling of the compositor's events: the answer may show windows anew.
    answer_.setSingleShot(true);
    answer_.setInterval(0);
    connect(&answer_, &QTimer::timeout, this, [this] { changed_(); });

    auto* application = qGuiApp;
    for (QScreen* screen : QGuiApplication::screens()) {
        Follow(screen);
    }
    connect(application, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        Follow(screen);
        burstOver_.start();
    });
    connect(application, &QGuiApplication::screenRemoved, &burstOver_, qOverload<>(&QTimer::start));
    connect(application, &QGuiApplication::primaryScreenChanged, &burstOver_,
            qOverload<>(&QTimer::start));

    // The window's own screen is known once its native window exists.
    FollowWindowHandle();
    window_.installEventFilter(this);
}

void ScreenFollower::Follow(QScreen* screen) {
    QTimer* burst = &burstOver_;
    const auto start = qOverload<>(&QTimer::start);
    connect(screen, &QScreen::geometryChanged, burst, start);
    connect(screen, &QScreen::availableGeometryChanged, burst, start);
    connect(screen, &QScreen::virtualGeometryChanged, burst, start);
    connect(screen, &QScreen::logicalDotsPerInchChanged, burst, start);
    connect(screen, &QScreen::physicalDotsPerInchChanged, burst, start);
}

void ScreenFollower::FollowWindowHandle() {
    QWindow* handle = window_.windowHandle();
    if (handle == nullptr || handle == followedHandle_) {
        return;
    }
    connect(handle, &QWindow::screenChanged, &burstOver_, qOverload<>(&QTimer::start));
    followedHandle_ = handle;
}

bool ScreenFollower::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Show) {
        FollowWindowHandle();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zenthoria::ui
