#include "ui/qt/board_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <cmath>
#include <thread>
#include <utility>

#include "assets/cue_names.h"
#include "settings/run_counters.h"
#include "ui/common/game_start.h"
#include "ui/common/window_scale.h"
#include "ui/layout/game_layouts.h"
#include "ui/qt/controls_from_layout.h"
#include "ui/qt/disabled_look.h"
#include "ui/qt/failure_reporting.h"
#include "ui/qt/native_window.h"
#include "ui/qt/push_button_keys.h"
#include "ui/qt/session/display_flush.h"
#include "ui/qt/window_frame.h"

namespace zenthoria::ui {
namespace {

constexpr QPoint kSidePanelCorner(660, 20);
constexpr int kTickMilliseconds = 1000;

}  // namespace

BoardWindow::BoardWindow(settings::SettingsStore& settings, CuePlayback playCue)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      settings_(settings),
      playCue_(std::move(playCue)),
      game_(*this),
      controls_(BuildBoardControls(*this)),
      timer_(new QTimer(this)) {
    // Every paint covers the whole window (see paintEvent), so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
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

    StartGame(game_, settings_, &ReportCurrentFailure);
}

BoardWindow::~BoardWindow() {
    SaveRunCounter();
}

void BoardWindow::ShowAnew() {
    hide();
    DropNativeWindow(*this);
    show();
}

void BoardWindow::SaveRunCounter() noexcept {
    try {
        settings::SaveRunCounter(settings_, game_.RunCounter());
    } catch (...) {
        ReportCurrentFailure();
    }
}

// Every card in play, at once: repaint() returns once they are drawn, and the display server has
// them before the game goes on, perhaps to block in a pause or a cue.
void BoardWindow::RedrawCards() noexcept {
    repaint(CardsInPlay());
    SendDrawingToDisplay();
}

void BoardWindow::RepaintAll() noexcept {
    repaint();
    SendDrawingToDisplay();
}

void BoardWindow::ShowClockText(std::string_view text) noexcept {
    controls_.clock->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void BoardWindow::ShowReward() noexcept {
    if (reward_ != nullptr) {
        // The picture is loaded in the reward window's show event, whose failures reach the
        // error box there; the window is shown all the same.
        reward_->show();
        reward_->raise();
        reward_->activateWindow();
    }
}

void BoardWindow::PlayCue(core::Cue cue, bool wait) noexcept {
    if (playCue_) {
        playCue_(assets::CueResourceName(cue), wait);
    }
}

void BoardWindow::Pause(std::chrono::milliseconds duration) noexcept {
    // The game blocks on purpose: a wrong pair stays on screen and later presses wait their turn.
    std::this_thread::sleep_for(duration);
}

void BoardWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const core::GameState& state = game_.State();
    // Redrawing the cards paints them alone, with neither the background nor the side panel;
    // every other paint draws both, clipped to what needs it.
    if (!event->region().subtracted(CardsInPlay()).isEmpty()) {
        const QImage& background = pictures_.Background();
        const QRect backgroundArea = OnScreen(QRect(QPoint(0, 0), background.size()));
        // The window is opaque to Qt, which therefore clears nothing first: what the background
        // picture does not cover gets the window colour here, as Qt would have given it.
        for (const QRect& uncovered : event->region().subtracted(backgroundArea)) {
            painter.fillRect(uncovered, palette().brush(backgroundRole()));
        }
        scaledBackground_.Draw(painter, backgroundArea, background);
        const QImage& sidePanel = pictures_.SidePanel();
        scaledSidePanel_.Draw(painter, OnScreen(QRect(kSidePanelCorner, sidePanel.size())),
                              sidePanel);
    }

    const QImage& strip = pictures_.TileStrip();
    for (std::int32_t card = 1; card <= state.cardCount; ++card) {
        const core::CardPoint corner = state.cardCorners[card];
        scaledTiles_.Draw(painter,
                          OnScreen(QRect(corner.x, corner.y, core::kCardSize, core::kCardSize)),
                          strip, state.cards[card].shown);
    }
}

void BoardWindow::PressAt(const QMouseEvent& event) {
    // The three buttons every mouse has; "back", "forward" and the like are no press on a card.
    constexpr Qt::MouseButtons kCardButtons = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;
    if (!kCardButtons.testFlag(event.button())) {
        return;
    }
    // The game knows the board in layout pixels, whatever the window's scale. A position can come
    // with fractions (a screen of higher density than Qt's pixels, or a compositor's own scaling):
    // the pixel that holds it is the one whose span it falls in, as the drawing fills pixels, so
    // the last device pixel of a card is still that card's. The board is its own top-level window,
    // so the position in the window is the position on the board. Qt 6.4 on Wayland rounds the
    // widget's own position (6.8 no longer does); the position in the window is exact on both.
    const QPointF position = event.scenePosition();
    const int x = static_cast<int>(std::floor(position.x()));
    const int y = static_cast<int>(std::floor(position.y()));
    game_.PressAt(Unscaled(x, controls_.scale), Unscaled(y, controls_.scale));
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

QRegion BoardWindow::CardsInPlay() const {
    const core::GameState& state = game_.State();
    QRegion cells;
    for (std::int32_t card = 1; card <= state.cardCount; ++card) {
        const core::CardPoint corner = state.cardCorners[card];
        cells += OnScreen(QRect(corner.x, corner.y, core::kCardSize, core::kCardSize));
    }
    return cells;
}

QRect BoardWindow::OnScreen(const QRect& layoutRect) const {
    if (layoutRect.isEmpty()) {
        return {};
    }
    const layout::Rect scaled = Scaled(
        layout::Rect{layoutRect.x(), layoutRect.y(), layoutRect.width(), layoutRect.height()},
        controls_.scale);
    return QRect(scaled.left, scaled.top, scaled.width, scaled.height);
}

void BoardWindow::ChangeLevel() {
    game_.ChangeLevel(controls_.easy->isChecked() ? core::Level::Easy : core::Level::Hard);
}

void BoardWindow::FitToScreen() {
    // A shown window is fitted to the screen it is on, which need not be the one it opened on.
    FitTo(PlaceOnScreen(layout::BoardWindowLayout().clientSize,
                        windowHandle() != nullptr ? windowHandle()->screen() : nullptr));
}

void BoardWindow::FitTo(const WindowPlacement& placement) {
    FitToPlacement(*this, layout::BoardWindowLayout(), placement);
    if (placement.scale != controls_.scale) {
        // The pictures are scaled anew for their new places when next drawn; the tiles kept at
        // the old scale are never drawn again.
        scaledTiles_ = ScaledTiles(core::kCardSize);
    }
    controls_.scale = placement.scale;
    controls_.frame = placement.frame;
    update();
}

}  // namespace zenthoria::ui
