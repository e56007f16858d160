#include "ui/reward_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QWindow>
#include <filesystem>
#include <string>

#include "assets/embedded_resources.h"
#include "settings/run_counters.h"
#include "ui/failure_reporting.h"
#include "ui/picture_file_saver.h"
#include "ui/picture_frame.h"
#include "ui/window_frame.h"

namespace zenthoria::ui {
namespace {

constexpr QSize kRewardWindowSize(880, 670);

QPushButton* MakeButton(QWidget& window, const char* name, QRect geometry, const char* text) {
    auto* button = new QPushButton(QString::fromLatin1(text), &window);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

}  // namespace

RewardWindow::RewardWindow(QWidget& board, settings::SettingsStore& settings)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      board_(board),
      settings_(settings),
      backgroundJpeg_(assets::EmbeddedBytes("PICTURE", "scrimg")) {
    SetUpGameWindow(*this, "game2", kRewardWindowSize, 11);

    frame_ = new PictureFrame(this);
    frame_->setObjectName(QStringLiteral("Image1"));
    frame_->setGeometry(8, 88, 657, 505);

    // The caption is fixed: it does not follow the size of the picture shown.
    sizeLabel_ = new QLabel(QStringLiteral("Actual size : 1024 x 768"), this);
    sizeLabel_->setObjectName(QStringLiteral("Label1"));
    sizeLabel_->setFont(TahomaFont(29));
    sizeLabel_->setTextFormat(Qt::PlainText);
    sizeLabel_->move(184, 16);
    sizeLabel_->adjustSize();

    back_ = MakeButton(*this, "Button1", QRect(712, 608, 140, 40), "Back");
    save_ = MakeButton(*this, "Button2", QRect(712, 552, 140, 40), "Save it to game directory");
    QWidget::setTabOrder(back_, save_);
    back_->setFocus();

    connect(back_, &QPushButton::clicked, this, [this] { Back(); });
    connect(save_, &QPushButton::clicked, this, ReportingFailures([this] { Save(); }));
}

void RewardWindow::PrepareFirstShow() {
    if (background_) {
        return;
    }
    // Decodes while the counter is saved and the reward picture found.
    background_.emplace(backgroundJpeg_);
    // Not a child of the board window, which a timely win disables while this one must take
    // input; but its transient companion (a dialog-type window), so that window managers keep it
    // over the board and off the taskbar. Set before the window is first mapped.
    board_.window()->winId();
    winId();
    windowHandle()->setTransientParent(board_.window()->windowHandle());
}

void RewardWindow::paintEvent(QPaintEvent* /*event*/) {
    if (background_) {
        QPainter(this).drawImage(QPoint(0, 0), background_->Image());
    }
}

void RewardWindow::showEvent(QShowEvent* event) {
    PrepareFirstShow();
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        ShowNextPicture();
    }
}

void RewardWindow::ShowNextPicture() {
    // The counter moves on first, so a picture that fails to load is skipped next time.
    const std::int32_t number = settings::AdvancePicCounter(settings_);
    frame_->SetPicture(assets::EmbeddedBytes("JPEG", "IMG" + std::to_string(number)));
}

void RewardWindow::closeEvent(QCloseEvent* event) {
    // Only Back leads back to the board: closing just hides the reward, the board stays disabled.
    event->accept();
}

void RewardWindow::Back() {
    board_.setEnabled(true);
    hide();
}

void RewardWindow::Save() {
    if (frame_->HasPicture()) {
        SavePictureUnderFirstFreeName(std::filesystem::current_path(), frame_->PictureBytes());
    }
}

}  // namespace zenthoria::ui
