#include "ui/after_first_event.h"

#include <QTimer>
#include <QWidget>
#include <utility>

namespace zenthoria::ui {

AfterFirstEvent::AfterFirstEvent(QWidget& watched, QEvent::Type type, std::function<void()> action)
    : type_(type), action_(std::move(action)) {
    watched.installEventFilter(this);
}

bool AfterFirstEvent::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == type_) {
        watched->removeEventFilter(this);
        // Queued, so that the event is handled first (a paint reaches the screen).
        QTimer::singleShot(0, this, [this] { action_(); });
    }
    return false;
}

}  // namespace zenthoria::ui
