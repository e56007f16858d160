/*
 * Filters the widget's events until its first paint, then queues the action; destroying this
 * object before the timer fires cancels it.
 */
#include "ui/qt/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace zenthoria::ui {

AfterFirstPaint::AfterFirstPaint(QWidget& watched, std::function<void()> action)
    : action_(std::move(action)) {
    watched.installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        // Removed at once, so that a second paint cannot queue the action again.
        watched->removeEventFilter(this);
        // Queued, so that the paint reaches the screen first.
        QTimer::singleShot(0, this, [this] { action_(); });
    }
    // False lets the widget handle the event as usual.
    return false;
}

}  // namespace zenthoria::ui
