// The windows on a full HD screen at Qt's scaling of 1.75, whose 1097 x 617 logical pixels are
// smaller than the board window: everything in them is laid out, drawn and pressed at the scale
// that fits, and both windows lie wholly on the screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <memory>

#include "assets/embedded_resources.h"
#include "board_cards.h"
#include "control_names.h"
#include "ui/common/window_scale.h"
#include "ui/layout/game_layouts.h"
#include "ui/qt/board_pictures.h"
#include "ui/qt/board_window.h"
#include "ui/qt/picture_frame.h"
#include "ui/qt/reward_window.h"
#include "ui_test_support.h"

namespace zenthoria::ui {
namespace {

using testing::MeanDifference;

using namespace testing::controls;
using testing::FindControl;

QRect AsQRect(const layout::Rect& rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

// The screen's pixels of a rectangle in logical ones, less a margin where the edges are blended.
QRect InnerScreenPixels(const QRect& logical, qreal ratio, int margin) {
    const QRect pixels =
        QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio).toAlignedRect();
    return pixels.adjusted(margin, margin, -margin, -margin);
}

// How `logical` of the widget looks on the screen, compared with `picture` scaled smoothly to
// the same pixels; the edges, where neighbours blend in, are left out.
double DifferenceFrom(QWidget& widget, const QRect& logical, const QImage& picture) {
    const QImage screen = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = widget.devicePixelRatioF();
    const QRect full = InnerScreenPixels(logical, ratio, 0);
    const QRect inner = InnerScreenPixels(logical, ratio, 2);
    const QImage expected =
        picture.scaled(full.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32)
            .copy(inner.translated(-full.topLeft()));
    return MeanDifference(screen.copy(inner), expected);
}

bool Inside(const QRect& inner, const QRect& outer) {
    return outer.contains(inner);
}

class ScaledWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        board_ = std::make_unique<BoardWindow>(settings_.Store(), cues_.Playback());
        reward_ = std::make_unique<RewardWindow>(*board_, settings_.Store());
        board_->AttachRewardWindow(reward_.get());
        board_->show();
    }

    const core::GameState& State() const { return board_->GameRules().State(); }
    QRect Screen() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The board window's scale, as its width tells it.
    double Scale() const {
        return PlaceWindow(layout::BoardWindowLayout().clientSize, 1.0,
                           {{0, 0, 1097, 617}, {0, 0, 1097, 617}})
            .scale;
    }
    QRect Cell(std::int32_t card) const {
        const core::CardPoint corner = State().cardCorners[card];
        return AsQRect(Scaled(layout::Rect{corner.x, corner.y, 60, 60}, Scale()));
    }
    void Click(QWidget& window, QPoint point) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, point);
    }

    testing::TestSettings settings_;
    testing::CueRecorder cues_;
    std::unique_ptr<BoardWindow> board_;
    std::unique_ptr<RewardWindow> reward_;
};

TEST_F(ScaledWindowsTest, TheBoardWindowIsLaidOutSmallerToLieWhollyOnTheScreen) {
    ASSERT_EQ(Screen(), QRect(0, 0, 1097, 617)) << "Qt's logical pixels on the full HD screen";
    ASSERT_LT(Scale(), 1.0);
    EXPECT_EQ(board_->frameGeometry(), QRect(141, 0, 814, 617));
    EXPECT_TRUE(Inside(board_->frameGeometry(), Screen()));

    for (const layout::ControlLayout& control : layout::BoardWindowLayout().controls) {
        const auto* widget = FindControl<QWidget>(*board_, control.name.data());
        ASSERT_NE(widget, nullptr) << control.name;
        EXPECT_EQ(widget->geometry(), AsQRect(Scaled(control.place, Scale()))) << control.name;
    }
}

TEST_F(ScaledWindowsTest, CardsAndPicturesAreDrawnSmoothlyScaledIntoTheirScaledPlaces) {
    BoardPictures pictures;
    const QImage back = pictures.TileStrip().copy(0, 0, 60, 60);
    for (const std::int32_t card : {1, 10, 45, 91, 100}) {
        EXPECT_LT(DifferenceFrom(*board_, Cell(card), back), 6.0) << "card " << card;
    }
    // The side panel beside the controls, where none covers it.
    const QRect besideControls = AsQRect(Scaled(layout::Rect{660, 20, 20, 600}, Scale()));
    EXPECT_LT(DifferenceFrom(*board_, besideControls, pictures.SidePanel().copy(0, 0, 20, 600)),
              8.0);
}

TEST_F(ScaledWindowsTest, APressOnAScaledCellReachesTheGameAsAPressOnThatCard) {
    for (std::int32_t card = 1; card <= 100; ++card) {
        const QRect cell = Cell(card);
        // The cell's first pixel row and column belong to no card, as in the layout.
        for (const QPoint point : {cell.topLeft() + QPoint(1, 1), cell.bottomRight()}) {
            board_->GameRules().NewGame();
            Click(*board_, point);
            ASSERT_EQ(State().firstOpen, card) << "at " << point.x() << "," << point.y();
        }
    }
}

TEST_F(ScaledWindowsTest, AWholeGameWonThroughScaledPressesShowsARewardWindowWhollyOnScreen) {
    for (std::int32_t card = 1; card <= 100; ++card) {
        if (!State().cards[card].locked) {
            Click(*board_, Cell(card).center());
            Click(*board_, Cell(test_support::PartnerOf(State(), card)).center());
        }
    }
    ASSERT_TRUE(reward_->isVisible());
    EXPECT_FALSE(board_->isEnabled());
    EXPECT_TRUE(Inside(reward_->frameGeometry(), Screen()));
    EXPECT_TRUE(Inside(reward_->frameGeometry(), board_->frameGeometry()))
        << "it lies over the board window";

    const PictureFrame& frame = reward_->Frame();
    EXPECT_EQ(frame.geometry(), AsQRect(Scaled(layout::Rect{8, 88, 657, 505}, Scale())));
    // Scaled for the screen's own pixels, not for Qt's logical ones.
    EXPECT_EQ(frame.FramedImage().devicePixelRatio(), 1.75);
    EXPECT_EQ(frame.FramedImage().size(), (QSizeF(frame.size()) * 1.75).toSize());
    for (const char* name : {kBackButton, kSaveButton}) {
        const QWidget* button = FindControl<QWidget>(*reward_, name);
        EXPECT_TRUE(Inside(button->geometry(), reward_->rect())) << name;
    }

    Click(*reward_, FindControl<QWidget>(*reward_, kBackButton)->geometry().center());
    EXPECT_TRUE(board_->isEnabled());
    EXPECT_FALSE(reward_->isVisible());
}

}  // namespace
}  // namespace zenthoria::ui
