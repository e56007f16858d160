// The two windows' start: both exist, the reward window hidden, before the board is first painted.
#include "ui/qt/game_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include "ui_test_support.h"

namespace zenthoria::ui {
namespace {

// At the board window's first paint, notes how the reward window stood then.
class BoardFirstPaint : public QObject {
  public:
    bool painted = false;
    bool rewardExisted = false;
    bool rewardHidden = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted && event->type() == QEvent::Paint &&
            watched->objectName() == QStringLiteral("Game")) {
            painted = true;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == QStringLiteral("game2")) {
                    rewardExisted = true;
                    rewardHidden = window->isHidden();
                }
            }
        }
        return false;
    }
};

TEST(GameWindows, TheHiddenRewardWindowExistsBeforeTheBoardsFirstPaint) {
    testing::TestSettings settings;
    testing::CueRecorder cues;
    BoardFirstPaint firstPaint;
    qApp->installEventFilter(&firstPaint);

    GameWindows windows(settings.Store(), cues.Playback());
    windows.Show();
    // Qt's own waiting macros report to a Qt test run, which GoogleTest does not see.
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstPaint.painted; }, 5000));
    qApp->removeEventFilter(&firstPaint);

    EXPECT_TRUE(firstPaint.rewardExisted);
    EXPECT_TRUE(firstPaint.rewardHidden);
}

}  // namespace
}  // namespace zenthoria::ui
