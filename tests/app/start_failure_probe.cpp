// A stand-in for the game whose windows cannot be built: the game's application object shows the
// start-up failure box, as the program entry does, and the program ends with the same code.
#include <QString>

#include "ui/qt/error_box.h"
#include "ui/qt/game_application.h"

int main(int argc, char** argv) {
    zenthoria::ui::GameApplication application(argc, argv);
    zenthoria::ui::ShowStartFailureBox(QStringLiteral("Not enough timers available"));
    return 1;
}
