// Both windows laid out again while the game runs: when the screens change, at another scale, and
// the reward window at the board's scale at every showing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>

#include "board_cards.h"
#include "control_names.h"
#include "ui/common/window_scale.h"
#include "ui/layout/game_layouts.h"
#include "ui/qt/board_pictures.h"
#include "ui/qt/board_window.h"
#include "ui/qt/game_windows.h"
#include "ui/qt/layout_drawn_controls.h"
#include "ui/qt/picture_frame.h"
#include "ui/qt/reward_window.h"
#include "ui_test_support.h"

namespace zenthoria::ui {
namespace {

using namespace testing::controls;
using testing::FindControl;

constexpr layout::Size kBoard{884, 670};

QRect AsQRect(const layout::Rect& rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

// Every control of the window at its layout place and font size, at that scale.
void ExpectLaidOutAt(const QWidget& window, const layout::WindowLayout& windowLayout,
                     double scale) {
    for (const layout::ControlLayout& control : windowLayout.controls) {
        const auto* widget = FindControl<QWidget>(window, control.name.data());
        ASSERT_NE(widget, nullptr) << control.name;
        if (!control.sizedToText) {
            EXPECT_EQ(widget->geometry(), AsQRect(Scaled(control.place, scale))) << control.name;
        }
        // Drawn in the layout's own font, stretched with the control.
        const int pixelSize =
            control.font.pixelSize > 0 ? control.font.pixelSize : windowLayout.font.pixelSize;
        EXPECT_EQ(widget->font().pixelSize(), pixelSize) << control.name;
        if (const auto* drawn = dynamic_cast<const LayoutDrawn*>(widget);
            drawn != nullptr && !control.sizedToText) {
            EXPECT_EQ(drawn->LayoutSize(), QSize(control.place.width, control.place.height))
                << control.name;
        }
    }
}

QWidget* RewardWindowOnScreen() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("game2")) {
            return window;
        }
    }
    return nullptr;
}

// Each of the screen's signals that a change of size, work area, density or of the set of screens
// raises, as the platform would send it.
struct ScreenSignal {
    const char* name;
    std::function<void(QScreen&)> send;
};

const ScreenSignal kScreenSignals[] = {
    {"geometry", [](QScreen& s) { emit s.geometryChanged(s.geometry()); }},
    {"work area", [](QScreen& s) { emit s.availableGeometryChanged(s.availableGeometry()); }},
    {"logical DPI", [](QScreen& s) { emit s.logicalDotsPerInchChanged(s.logicalDotsPerInch()); }},
    {"physical DPI",
     [](QScreen& s) { emit s.physicalDotsPerInchChanged(s.physicalDotsPerInch()); }},
    {"primary screen", [](QScreen& s) { emit qGuiApp->primaryScreenChanged(&s); }},
    {"screen removed", [](QScreen& s) { emit qGuiApp->screenRemoved(&s); }},
};

TEST(WindowRefit, EveryKindOfScreenChangeFitsAndPlacesBothWindowsAgain) {
    testing::TestSettings settings;
    testing::CueRecorder cues;
    GameWindows windows(settings.Store(), cues.Playback());
    windows.Show();
    BoardWindow& board = windows.Board();
    QWidget* reward = RewardWindowOnScreen();
    ASSERT_NE(reward, nullptr);
    const QRect boardHome(518, 205, 884, 670);
    const QRect rewardHome(520, 205, 880, 670);
    ASSERT_EQ(board.geometry(), boardHome);
    ASSERT_EQ(reward->geometry(), rewardHome);

    for (const ScreenSignal& signal : kScreenSignals) {
        // As a screen left them that has since changed: smaller, and far off this one.
        board.FitTo({0.5, {3000, 2000, 442, 335}});
        dynamic_cast<RewardWindow&>(*reward).FitOverBoard();
        ASSERT_NE(board.geometry(), boardHome);

        signal.send(*QGuiApplication::primaryScreen());
        // Qt's own waiting macros report to a Qt test run, which GoogleTest does not see.
        EXPECT_TRUE(QTest::qWaitFor([&] { return board.geometry() == boardHome; }, 5000))
            << signal.name;
        EXPECT_EQ(board.geometry(), boardHome) << signal.name;
        EXPECT_EQ(reward->geometry(), rewardHome) << signal.name;
        ExpectLaidOutAt(board, layout::BoardWindowLayout(), 1.0);
        ExpectLaidOutAt(*reward, layout::RewardWindowLayout(), 1.0);
    }
}

class WindowRefitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        board_ = std::make_unique<BoardWindow>(settings_.Store(), cues_.Playback());
        reward_ = std::make_unique<RewardWindow>(*board_, settings_.Store());
        board_->AttachRewardWindow(reward_.get());
        board_->show();
    }

    // The board as PlaceWindow puts it on a screen of that size.
    WindowPlacement OnScreenOf(int width, int height) {
        return PlaceWindow(kBoard, 1.0, {{0, 0, width, height}, {0, 0, width, height}});
    }

    const core::GameState& State() const { return board_->GameRules().State(); }

    testing::TestSettings settings_;
    testing::CueRecorder cues_;
    std::unique_ptr<BoardWindow> board_;
    std::unique_ptr<RewardWindow> reward_;
};

TEST_F(WindowRefitTest, AtANewScaleTheBoardsControlsPicturesAndPressesFollow) {
    const WindowPlacement placement = OnScreenOf(700, 530);
    ASSERT_LT(placement.scale, 0.8);
    board_->FitTo(placement);
    EXPECT_EQ(board_->geometry(), AsQRect(placement.frame));
    ExpectLaidOutAt(*board_, layout::BoardWindowLayout(), placement.scale);

    BoardPictures pictures;
    const QImage back =
        pictures.TileStrip().copy(0, 0, 60, 60).convertToFormat(QImage::Format_RGB32);
    for (const std::int32_t card : {1, 55, 100}) {
        const core::CardPoint corner = State().cardCorners[card];
        const QRect cell =
            AsQRect(Scaled(layout::Rect{corner.x, corner.y, 60, 60}, placement.scale));
        // Inside the cell, where no neighbour blends in: the card back, scaled.
        const QRect inner = cell.adjusted(2, 2, -2, -2);
        const QImage expected =
            back.scaled(cell.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .copy(inner.translated(-cell.topLeft()));
        EXPECT_LT(testing::MeanDifference(testing::Grab(*board_).copy(inner), expected), 6.0)
            << "card " << card;

        board_->GameRules().NewGame();
        QTest::mouseClick(board_->windowHandle(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(State().firstOpen, card) << "a press at the card's new place";
    }
}

TEST_F(WindowRefitTest, TheRewardWindowTakesTheBoardsScaleAndPlaceAtEveryShowing) {
    // 800 pixels wide: the width limits, where the reward's own 880 would give it another scale
    // than the board's 884.
    const WindowPlacement narrow = OnScreenOf(800, 1000);
    ASSERT_NE(narrow.scale,
              PlaceWindow({880, 670}, 1.0, {{0, 0, 800, 1000}, {0, 0, 800, 1000}}).scale);
    const WindowPlacement small = OnScreenOf(700, 530);
    for (const WindowPlacement& placement : {narrow, small, OnScreenOf(1920, 1080)}) {
        board_->FitTo(placement);
        reward_->show();
        const layout::Rect over = PlaceWindowOver({880, 670}, placement).frame;
        EXPECT_EQ(reward_->geometry(), AsQRect(over)) << placement.scale;
        EXPECT_TRUE(board_->geometry().contains(reward_->geometry())) << placement.scale;
        ExpectLaidOutAt(*reward_, layout::RewardWindowLayout(), placement.scale);
        const PictureFrame& frame = reward_->Frame();
        EXPECT_EQ(frame.FramedImage().size(), frame.size()) << "the picture fills its new frame";
        reward_->hide();
    }
}

TEST_F(WindowRefitTest, TheShownRewardWindowFollowsTheBoardToANewScale) {
    reward_->show();
    const WindowPlacement small = OnScreenOf(700, 530);
    board_->FitTo(small);
    reward_->FitOverBoard();
    EXPECT_EQ(reward_->geometry(), AsQRect(PlaceWindowOver({880, 670}, small).frame));
    ExpectLaidOutAt(*reward_, layout::RewardWindowLayout(), small.scale);
    EXPECT_EQ(reward_->Frame().FramedImage().size(), reward_->Frame().size());
}

}  // namespace
}  // namespace zenthoria::ui
