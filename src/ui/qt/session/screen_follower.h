#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "ui/qt/session/compositor_round_trip.h"
#include "ui/qt/session/output_scale_watch.h"

class QScreen;
class QWidget;
class QWindow;

namespace zenthoria::ui {

// Calls `changed` once the screens have changed under a running window: a screen's size, work
// area or density (also a Wayland output's scale alone), a screen added or removed, another
// primary screen, or the window moved to another screen. A change comes as a burst of such signals;
// they are answered once, when the burst is over and the compositor has told all of the change.
class ScreenFollower : public QObject {
  public:
    ScreenFollower(QWidget& window, std::function<void()> changed);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Follow(QScreen* screen);
    void FollowWindowHandle();

    QWidget& window_;
    std::function<void()> changed_;
    QTimer burstOver_;
    QTimer answer_;
    QPointer<QWindow> followedHandle_;  // a window shown anew may get a new native window
    CompositorRoundTrip allTold_;
    OutputScaleWatch scaleWatch_;
};

}  // namespace zenthoria::ui
