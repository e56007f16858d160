#include "ui/board_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "settings/run_counters.h"
#include "ui/disabled_look.h"
#include "ui/failure_reporting.h"
#include "ui/push_button_keys.h"
#include "ui/window_frame.h"

namespace zenthoria::ui {
namespace {

constexpr QSize kBoardWindowSize(884, 670);
constexpr QPoint kSidePanelCorner(660, 20);
constexpr int kTickMilliseconds = 1000;

QRect CardsArea() {
    const int edge = core::CardSize * core::GridColumns;
    return QRect(core::BoardMargin, core::BoardMargin, edge, edge);
}

}  // namespace

BoardWindow::BoardWindow(settings::SettingsStore& settings, CuePlayback playCue)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      settings_(settings),
      effects_(*this, std::move(playCue)),
      game_(effects_),
      controls_(BuildBoardControls(*this)),
      timer_(new QTimer(this)) {
    // The layout's own caption ("Quib") could never be seen without a title bar.
    SetUpGameWindow(*this, "Game", kBoardWindowSize, 13);
    // A timely win disables the window; its controls must not turn grey with it.
    KeepControlsLookWhenWindowDisabled(*this);

    connect(controls_.newGame, &QPushButton::clicked, this, [this] { game_.NewGame(); });
    connect(controls_.changeLevel, &QPushButton::clicked, this, [this] { ChangeLevel(); });
    connect(controls_.exit, &QPushButton::clicked, this, [] { QCoreApplication::quit(); });

    // Precise, so that the clock does not drift from the seconds that pass.
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(kTickMilliseconds);
    connect(timer_, &QTimer::timeout, this, [this] { game_.ClockTick(); });
    timer_->start();

    StartUp();
}

void BoardWindow::StartUp() {
    try {
        settings::StartRunCounter(settings_, game_.SetCounter());
    } catch (...) {
        // The player still gets a board: it is dealt from the counter as far as it was read.
        ReportCurrentFailure();
    }
    game_.StartUpGame();
}

BoardWindow::~BoardWindow() {
    try {
        settings::SaveRunCounter(settings_, game_.State().SetCounter);
    } catch (...) {
        ReportCurrentFailure();
    }
}

void BoardWindow::RedrawCards() {
    repaint(CardsArea());
}

void BoardWindow::RepaintAll() {
    repaint();
}

void BoardWindow::ShowClockText(const QString& text) {
    controls_.clock->setText(text);
}

void BoardWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), pictures_.Background());
    painter.drawImage(kSidePanelCorner, pictures_.SidePanel());

    const core::GameState& state = game_.State();
    const QImage& strip = pictures_.TileStrip();
    for (std::int32_t card = 1; card <= state.CardCount; ++card) {
        const core::CardPoint corner = state.CardPos[card];
        const QRect tile(core::CardSize * state.Cards[card].Shown, 0, core::CardSize,
                         core::CardSize);
        painter.drawImage(QPoint(corner.x, corner.y), strip, tile);
    }
}

void BoardWindow::PressAt(const QMouseEvent& event) {
    // The three buttons every mouse has; "back", "forward" and the like are no press on a card.
    constexpr Qt::MouseButtons kCardButtons = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;
    if (!kCardButtons.testFlag(event.button())) {
        return;
    }
    const QPoint point = event.position().toPoint();
    game_.PressAt(point.x(), point.y());
}

void BoardWindow::mousePressEvent(QMouseEvent* event) {
    PressAt(*event);
}

// The second press of a double click is a press like any other.
void BoardWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    PressAt(*event);
}

void BoardWindow::keyPressEvent(QKeyEvent* event) {
    if (!PressFocusedButtonOnEnter(*this, *event)) {
        QWidget::keyPressEvent(event);
    }
}

void BoardWindow::closeEvent(QCloseEvent* event) {
    // Closing the board window, by any route, ends the game without a question.
    event->accept();
    QCoreApplication::quit();
}

void BoardWindow::ChangeLevel() {
    game_.ChangeLevel(controls_.easy->isChecked() ? core::Level::Easy : core::Level::Hard);
}

}  // namespace zenthoria::ui
