#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

class QWidget;

namespace zenthoria::ui {

// Runs an action once, from the event loop, right after the widget has received an event of the
// given type the first time: for work that can wait, such as what the first frame does not need
// (after the first paint, so that the player sees the window sooner) or what only a player at
// the board needs (once the pointer first comes over it).
class AfterFirstEvent : public QObject {
  public:
    AfterFirstEvent(QWidget& watched, QEvent::Type type, std::function<void()> action);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QEvent::Type type_;
    std::function<void()> action_;
};

}  // namespace zenthoria::ui
