/*
 * Builds the board window from its layout, then collects typed pointers to the controls, together
 * with the scale and frame of the placement, in one struct for the caller.
 */
#include "ui/qt/board_controls.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ui/layout/game_layouts.h"
#include "ui/qt/controls_from_layout.h"

namespace zenthoria::ui {

BoardControls BuildBoardControls(QWidget& window) {
    namespace names = layout::board;
    // This has to come first, because the lookups below need the controls to exist.
    const WindowPlacement placement = BuildFromLayout(window, layout::BoardWindowLayout());
    // The entries follow the field order of BoardControls, as designated initialisers require.
    // Radio buttons are looked up from the window like the rest, although they lie in panels.
    return {
        .credits = Control<QLabel>(window, names::kCredits),
        .newGame = Control<QPushButton>(window, names::kNewGame),
        .changeLevel = Control<QPushButton>(window, names::kChangeLevel),
        .levelPanel = Control<QFrame>(window, names::kLevelPanel),
        .easy = Control<QRadioButton>(window, names::kEasy),
        .hard = Control<QRadioButton>(window, names::kHard),
        .imagesPack = Control<QPushButton>(window, names::kImagesPack),
        .packPanel = Control<QFrame>(window, names::kPackPanel),
        .firstPack = Control<QRadioButton>(window, names::kFirstPack),
        .secondPack = Control<QRadioButton>(window, names::kSecondPack),
        .hint = Control<QLabel>(window, names::kHint),
        .exit = Control<QPushButton>(window, names::kExit),
        .clock = Control<QLabel>(window, names::kClock),
        .scale = placement.scale,
        .frame = placement.frame,
    };
}

}  // namespace zenthoria::ui
