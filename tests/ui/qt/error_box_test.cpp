#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <stdexcept>
#include <utility>

#include "ui/qt/error_box.h"
#include "ui/qt/native_window.h"
#include "ui_test_support.h"

namespace zenthoria::ui {
namespace {

TEST(ErrorBoxTest, AddsAFullStopOnlyAfterCharactersThatSortAfterIt) {
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"Failed to get data for 'Set'", "Failed to get data for 'Set'"},
        {"Resource IMG17 not found", "Resource IMG17 not found."},
        {"JPEG error #53", "JPEG error #53."},
        {"Already ends.", "Already ends."},
        {"Ends in a quote '", "Ends in a quote '"},
        {"Ends in a bang!", "Ends in a bang!"},
        {"Ends in a slash/", "Ends in a slash/."},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithFullStop(QString::fromLatin1(c.message)), QString::fromLatin1(c.shown))
            << c.message;
    }
}

// A widget whose show handler fails the first time, as a failing settings store would.
class FailingOnce : public QWidget {
  public:
    int showings = 0;

  protected:
    void showEvent(QShowEvent* /*event*/) override {
        if (++showings == 1) {
            throw std::runtime_error("Failed to set data for 'Pic'");
        }
    }
};

TEST(ErrorBoxTest, AFailureInsideAnEventIsShownAndTheProgramGoesOn) {
    testing::ErrorBoxRecorder boxes;
    FailingOnce widget;
    widget.show();
    EXPECT_TRUE(widget.isVisible()) << "the failure ends the handler, not the showing";
    widget.hide();
    widget.show();

    EXPECT_EQ(widget.showings, 2);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].first, QStringLiteral("Zenthoria"));
    EXPECT_EQ(boxes.Boxes()[0].second, QStringLiteral("Failed to set data for 'Pic'"));
}

// Answers every message box that is open, shown or set aside, as OK would: a box that did not come
// back on the screen fails the test instead of leaving it waiting on the box.
void CloseEveryBox() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            box->done(QMessageBox::Ok);
        }
    }
}

// The window a real box belongs to, as the window system is told it; the box is closed at once.
QWindow* OwnerOfTheNextBox() {
    QWindow* owner = nullptr;
    QTimer::singleShot(0, [&owner] {
        // Closed whatever the checks find: a failing check fails the test instead of leaving it
        // waiting on the box.
        const auto closeBoxes = qScopeGuard(CloseEveryBox);
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr) << "the box is not modal";
        owner = box->windowHandle()->transientParent();
    });
    ErrorBoxPresenter recorder = SetErrorBoxPresenter(nullptr);  // the real box
    ShowErrorBox(QStringLiteral("Access is denied"));
    SetErrorBoxPresenter(std::move(recorder));
    return owner;
}

// A compositor places a box over the window it belongs to; the box has no parent widget, since the
// board window may be disabled and the box must not be.
TEST(ErrorBoxTest, ABoxBelongsToTheGamesWindowOnTop) {
    QWidget board(nullptr, Qt::Window | Qt::FramelessWindowHint);
    board.show();
    EXPECT_EQ(OwnerOfTheNextBox(), board.windowHandle());

    QWidget reward(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    reward.show();
    board.setEnabled(false);
    EXPECT_EQ(OwnerOfTheNextBox(), reward.windowHandle());
}

// A window that gets a new native window, as the game's windows do when the screen changes.
class ShownAnew : public QWidget {
  public:
    ShownAnew() : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {}
    void ShowAnew() {
        hide();
        DropNativeWindow(*this);
        show();
    }
};

TEST(ErrorBoxTest, ABoxSetAsideStaysOpenAndComesBackOverItsWindowShownAnew) {
    ShownAnew reward;
    reward.show();
    const WId oldNativeWindow = reward.windowHandle()->winId();
    bool open = false;
    QWindow* owner = nullptr;
    QTimer::singleShot(0, &reward, [&] {
        {
            const OpenBoxesSetAside aside;
            reward.ShowAnew();
        }
        // Looked at once the box has gone on waiting for the player.
        QTimer::singleShot(0, &reward, [&] {
            const auto closeBoxes = qScopeGuard(CloseEveryBox);
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr) << "the box is no longer open and modal";
            open = box->isVisible();
            owner = box->windowHandle()->transientParent();
        });
    });
    ErrorBoxPresenter recorder = SetErrorBoxPresenter(nullptr);  // the real box
    ShowErrorBox(QStringLiteral("Access is denied"));
    SetErrorBoxPresenter(std::move(recorder));

    EXPECT_TRUE(open);
    EXPECT_NE(reward.windowHandle()->winId(), oldNativeWindow) << "the window was not made anew";
    EXPECT_EQ(owner, reward.windowHandle());
}

}  // namespace
}  // namespace zenthoria::ui
