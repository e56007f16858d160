#pragma once

#include "ui/common/window_scale.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace zenthoria::ui {

// The side panel's controls, as the board window's layout describes them. Each carries its layout
// name as objectName, the name tests and maintainers look for.
struct BoardControls {
    QLabel* credits = nullptr;           // Label5
    QPushButton* newGame = nullptr;      // Button1: "Start a new game"
    QPushButton* changeLevel = nullptr;  // Button3: "Change the game level"
    QFrame* levelPanel = nullptr;        // Panel1
    QRadioButton* easy = nullptr;        // Radio1
    QRadioButton* hard = nullptr;        // Radio2
    QPushButton* imagesPack = nullptr;   // Button5: there is one pack, so it stays disabled
    QFrame* packPanel = nullptr;         // Panel2
    QRadioButton* firstPack = nullptr;   // RadioButton5
    QRadioButton* secondPack = nullptr;  // RadioButton6: disabled
    QLabel* hint = nullptr;              // Label2
    QPushButton* exit = nullptr;         // Button2: "Exit the game"
    QLabel* clock = nullptr;             // Label3: "Time : N s"
    double scale = 1.0;    // layout pixels to the window's own, for everything in the window
    layout::Rect frame{};  // where the window was placed, in the screen's logical pixels
};

// Sets the board window up and builds its controls from the layout; Button1 gets the focus.
BoardControls BuildBoardControls(QWidget& window);

}  // namespace zenthoria::ui
