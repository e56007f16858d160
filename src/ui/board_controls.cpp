/*
 * Builds the side panel at fixed pixel positions and sets its starting state. Small factories
 * create, name and place each control under the window or one of its two panels, which as Qt
 * parents delete it later. The builder calls them from top to bottom, then fixes the keyboard
 * order once all the controls exist. Within a panel the starting choice must be checked before the
 * Tab stop is set up, because that step reads it.
 */
#include "ui/board_controls.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ui/label_style.h"
#include "ui/window_frame.h"
#include "ui/wrapping_radio_button.h"

namespace zenthoria::ui {
namespace {

// Returns the control under its own type, so creating, placing and storing it fit in one
// expression.
template <typename Control>
Control* Place(Control* control, const char* name, QRect geometry) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

QLabel* MakeLabel(QWidget& window, const char* name, QRect geometry, const char* text,
                  int pixelSize) {
    auto* label = Place(new QLabel(QString::fromLatin1(text), &window), name, geometry);
    ApplyLabelStyle(*label, pixelSize);
    return label;
}

QPushButton* MakeButton(QWidget& window, const char* name, int top, const char* text) {
    auto* button =
        Place(new QPushButton(QString::fromLatin1(text), &window), name, QRect(680, top, 160, 40));
    button->setFont(TahomaFont(13, true));
    // A push button ignores presses other than the left one. Without this they would travel up to
    // the window, which takes right and middle presses as presses on the board.
    button->setAttribute(Qt::WA_NoMousePropagation);
    return button;
}

// A panel with a raised one-pixel bevel that groups its radio buttons.
QFrame* MakePanel(QWidget& window, const char* name, QRect geometry) {
    auto* panel = Place(new QFrame(&window), name, geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    panel->setAttribute(Qt::WA_NoMousePropagation);
    return panel;
}

// The type can be replaced by another radio class that has the same (text, parent) constructor, as
// the picture pack buttons do.
template <typename Radio = QRadioButton>
Radio* MakeRadio(QFrame& panel, const char* name, QRect geometry, const char* text) {
    auto* radio = Place(new Radio(QString::fromLatin1(text), &panel), name, geometry);
    radio->setFont(TahomaFont(11));
    radio->setAttribute(Qt::WA_NoMousePropagation);
    return radio;
}

// Tab reaches a group of radio buttons at its selected button only.
void MakeSelectedRadioTheTabStop(QRadioButton* first, QRadioButton* second) {
    const auto update = [first, second] {
        for (QRadioButton* radio : {first, second}) {
            radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    // Radio buttons under one parent exclude each other, so a change of choice toggles the first
    // one either way, and listening to it alone is enough.
    QObject::connect(first, &QRadioButton::toggled, first, update);
    // The signal reports later changes only. One button must already be checked: with neither
    // checked, choosing the second would not toggle the first, and both would stay out of Tab's
    // reach.
    update();
}

}  // namespace

BoardControls BuildBoardControls(QWidget& window) {
    BoardControls c;
    c.credits =
        MakeLabel(window, "Label5", QRect(680, 40, 161, 48),
                  "Zenthoria  -  a game by             Korbelin             Oltrasque ", 13);
    c.newGame = MakeButton(window, "Button1", 96, "Start a new game");
    c.changeLevel = MakeButton(window, "Button3", 152, "Change the game level");

    c.levelPanel = MakePanel(window, "Panel1", QRect(680, 208, 159, 40));
    // Positions are relative to the panel: (8, 14) here lies at (688, 222) in the window.
    c.easy = MakeRadio(*c.levelPanel, "Radio1", QRect(8, 14, 49, 17), "EASY");
    c.hard = MakeRadio(*c.levelPanel, "Radio2", QRect(104, 14, 49, 17), "HARD");
    c.hard->setChecked(true);
    MakeSelectedRadioTheTabStop(c.easy, c.hard);

    c.imagesPack = MakeButton(window, "Button5", 264, "Change the ImagesPack");
    c.imagesPack->setEnabled(false);
    // A disabled control lets presses through to what lies beneath it, as the window system does
    // with disabled controls; these two stay disabled.
    c.imagesPack->setAttribute(Qt::WA_TransparentForMouseEvents);

    c.packPanel = MakePanel(window, "Panel2", QRect(680, 320, 161, 105));
    c.firstPack =
        MakeRadio<WrappingRadioButton>(*c.packPanel, "RadioButton5", QRect(8, 16, 145, 41),
                                       "ImagesPack1 : Animals, Autos, Cartoons, Girls");
    // A button reads a single "&" as an accelerator mark; this one is a plain character.
    c.secondPack =
        MakeRadio<WrappingRadioButton>(*c.packPanel, "RadioButton6", QRect(8, 56, 145, 33),
                                       "ImagesPack2 : Flowers, Animals, Girls && . . .");
    c.firstPack->setChecked(true);
    MakeSelectedRadioTheTabStop(c.firstPack, c.secondPack);
    c.secondPack->setEnabled(false);
    c.secondPack->setAttribute(Qt::WA_TransparentForMouseEvents);

    c.hint = MakeLabel(window, "Label2", QRect(680, 440, 161, 57),
                       "Try to win the game within 300 seconds and then every time you win , a "
                       "cute picture will be shown !",
                       11);
    c.exit = MakeButton(window, "Button2", 504, "Exit the game");
    c.clock = MakeLabel(window, "Label3", QRect(680, 584, 160, 25), "Time : 0 s", 19);

    for (QWidget* label : {static_cast<QWidget*>(c.credits), static_cast<QWidget*>(c.hint),
                           static_cast<QWidget*>(c.clock)}) {
        label->setFocusPolicy(Qt::NoFocus);
    }
    // Each call puts its second control right after its first, so the calls must follow the chain
    // from its start. Tab skips disabled controls and unselected radio buttons: at the start it
    // goes from "Change the game level" to HARD, the first pack and then "Exit the game".
    QWidget::setTabOrder(c.newGame, c.changeLevel);
    QWidget::setTabOrder(c.changeLevel, c.easy);
    QWidget::setTabOrder(c.easy, c.hard);
    QWidget::setTabOrder(c.hard, c.imagesPack);
    QWidget::setTabOrder(c.imagesPack, c.firstPack);
    QWidget::setTabOrder(c.firstPack, c.secondPack);
    QWidget::setTabOrder(c.secondPack, c.exit);
    // If the window is not active yet, Qt keeps this choice and gives the button the focus on
    // activation.
    c.newGame->setFocus();
    return c;
}

}  // namespace zenthoria::ui
