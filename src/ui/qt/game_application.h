#pragma once

#include <QApplication>

namespace zenthoria::ui {

// The application object. Every window event passes through notify(), so this is the one place
// where a failure inside an event ends that event and reaches the player in the error box; the
// game then goes on with the next event.
class GameApplication : public QApplication {
  public:
    GameApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace zenthoria::ui
