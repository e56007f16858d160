#include "ui/qt/reward_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QWindow>
#include <filesystem>
#include <string>
#include <utility>

#include "assets/embedded_resources.h"
#include "settings/run_counters.h"
#include "ui/common/picture_file_saver.h"
#include "ui/common/window_scale.h"
#include "ui/layout/game_layouts.h"
#include "ui/qt/board_window.h"
#include "ui/qt/controls_from_layout.h"
#include "ui/qt/failure_reporting.h"
#include "ui/qt/native_window.h"
#include "ui/qt/picture_frame.h"
#include "ui/qt/push_button_keys.h"
#include "ui/qt/session/dialog_marking.h"

namespace zenthoria::ui {

RewardWindow::RewardWindow(BoardWindow& board, settings::SettingsStore& settings)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      board_(board),
      settings_(settings),
      backgroundJpeg_(assets::EmbeddedBytes("PICTURE", "scrimg")) {
    BuildFromLayout(*this, layout::RewardWindowLayout());
    FitOverBoard();

    frame_ = dynamic_cast<PictureFrame*>(Control<QWidget>(*this, layout::reward::kPicture));
    back_ = Control<QPushButton>(*this, layout::reward::kBack);
    save_ = Control<QPushButton>(*this, layout::reward::kSave);

    connect(back_, &QPushButton::clicked, this, [this] { Back(); });
    connect(save_, &QPushButton::clicked, this, ReportingFailures([this] { Save(); }));
}

void RewardWindow::FitOverBoard() {
    // Worked out from the board's placement, not from its own width: the two windows differ by
    // four pixels, which would give them different scales whenever the width is what limits.
    const WindowPlacement placement =
        PlaceWindowOver(layout::RewardWindowLayout().clientSize, board_.Placement());
    FitToPlacement(*this, layout::RewardWindowLayout(), placement);
    scale_ = placement.scale;
    update();
}

void RewardWindow::StartDecodingBackground() {
    if (background_) {
        return;
    }
    // Decodes while the counter is saved and the reward picture found.
    background_.emplace(backgroundJpeg_);
}

void RewardWindow::LetGoOfPictures() {
    // A hidden reward window shows nothing until the next timely win, which may never come: the
    // decoded pictures, 3.7 MB at scale 1, go back to the system meanwhile, and the next showing
    // decodes them again in about a millisecond.
    background_.reset();
    scaledBackground_ = ScaledPicture();
    frame_->LetGoOfDecoded();
}

void RewardWindow::BelongToBoard() {
    // Not a child of the board window, which a timely win disables while this one must take
    // input; but its transient companion (a dialog-type window), so that window managers keep it
    // over the board and off the taskbar. Set before each mapping: either native window may be
    // new since the last.
    board_.window()->winId();
    winId();
    windowHandle()->setTransientParent(board_.window()->windowHandle());
}

void RewardWindow::setVisible(bool visible) {
    const bool shown = visible && !isVisible();
    QWidget::setVisible(visible);
    // Shown, the window has its new surface, still undrawn.
    if (shown && windowHandle() != nullptr) {
        MarkAsDialogForCompositor(*windowHandle());
    }
}

void RewardWindow::paintEvent(QPaintEvent* /*event*/) {
    if (background_) {
        const QImage& background = background_->Image();
        const layout::Rect place =
            Scaled(layout::Rect{0, 0, background.width(), background.height()}, scale_);
        QPainter painter(this);
        scaledBackground_.Draw(painter, QRect(place.left, place.top, place.width, place.height),
                               background);
    }
}

void RewardWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        // The board may have changed scale or place while this window was hidden.
        FitOverBoard();
    }
    StartDecodingBackground();
    BelongToBoard();
    QWidget::showEvent(event);
    if (!event->spontaneous() && !std::exchange(showingAgain_, false)) {
        ShowNextPicture();
    }
}

void RewardWindow::ShowAnew() {
    hide();
    DropNativeWindow(*this);
    showingAgain_ = true;
    show();
    showingAgain_ = false;
}

void RewardWindow::DropHiddenNativeWindow() {
    if (!isVisible()) {
        DropNativeWindow(*this);
    }
}

void RewardWindow::ShowNextPicture() {
    // The counter moves on first, so a picture that fails to load is skipped next time.
    const std::int32_t number = settings::AdvancePicCounter(settings_);
    frame_->SetPicture(assets::EmbeddedBytes("JPEG", "IMG" + std::to_string(number)));
}

void RewardWindow::keyPressEvent(QKeyEvent* event) {
    if (!PressFocusedButtonOnEnter(*this, *event)) {
        QWidget::keyPressEvent(event);
    }
}

void RewardWindow::closeEvent(QCloseEvent* event) {
    // Only Back leads back to the board: closing just hides the reward, the board stays disabled.
    event->accept();
    LetGoOfPictures();
}

void RewardWindow::Back() {
    board_.setEnabled(true);
    hide();
    LetGoOfPictures();
}

void RewardWindow::Save() {
    if (frame_->HasPicture()) {
        SavePictureUnderFirstFreeName(std::filesystem::current_path(), frame_->PictureBytes());
    }
}

}  // namespace zenthoria::ui
