#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace zenthoria::ui {

// Runs an action once, from the event loop, right after the widget has been painted the first
// time: for work the first frame does not need, so that the player sees the window sooner.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget& watched, std::function<void()> action);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> action_;
};

}  // namespace zenthoria::ui
