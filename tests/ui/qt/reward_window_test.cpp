#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "assets/embedded_resources.h"
#include "board_cards.h"
#include "control_names.h"
#include "key_file_helpers.h"
#include "ui/qt/board_window.h"
#include "ui/qt/error_box.h"
#include "ui/qt/picture_frame.h"
#include "ui/qt/reward_window.h"
#include "ui_test_support.h"

namespace zenthoria::ui {
namespace {

using testing::MeanDifference;

namespace fs = std::filesystem;
using testing::controls::kBackButton;
using testing::controls::kSaveButton;

std::span<const std::byte> RewardPicture(int number) {
    return assets::EmbeddedBytes("JPEG", "IMG" + std::to_string(number));
}

std::string FileBytes(const fs::path& path) {
    return test_support::ReadWholeFile(path.string()).value_or("");
}

std::string AsString(std::span<const std::byte> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

QImage QtDecoded(std::span<const std::byte> jpeg) {
    return QImage::fromData(reinterpret_cast<const uchar*>(jpeg.data()),
                            static_cast<int>(jpeg.size()), "JPEG")
        .convertToFormat(QImage::Format_RGB32);
}

// Runs the test inside a folder of its own, the game's current directory for saving.
class InTemporaryFolder {
  public:
    InTemporaryFolder() : previous_(fs::current_path()) { fs::current_path(folder_.Path()); }
    ~InTemporaryFolder() { fs::current_path(previous_); }
    fs::path Path() const { return folder_.Path(); }

  private:
    test_support::TemporaryFolder folder_;
    fs::path previous_;
};

class RewardWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        board_ = std::make_unique<BoardWindow>(settings_.Store(), cues_.Playback());
        reward_ = std::make_unique<RewardWindow>(*board_, settings_.Store());
        board_->AttachRewardWindow(reward_.get());
        board_->show();
    }

    void TearDown() override {
        reward_.reset();
        board_.reset();
    }

    // What a timely win does to the two windows.
    void ShowReward() {
        board_->setEnabled(false);
        reward_->show();
    }

    void Back() { QTest::mouseClick(Button(kBackButton), Qt::LeftButton); }
    void Save() { QTest::mouseClick(Button(kSaveButton), Qt::LeftButton); }
    QPushButton* Button(const char* name) {
        return testing::FindControl<QPushButton>(*reward_, name);
    }

    testing::TestSettings settings_;
    testing::CueRecorder cues_;
    std::unique_ptr<BoardWindow> board_;
    std::unique_ptr<RewardWindow> reward_;
};

TEST_F(RewardWindowTest, ShowsThePicturesInTurnAndStartsAgainAfterTheSixteenth) {
    for (int showing = 1; showing <= 17; ++showing) {
        ShowReward();
        const int expected = showing <= 16 ? showing : 1;
        EXPECT_EQ(reward_->Frame().PictureBytes().data(), RewardPicture(expected).data())
            << "showing " << showing;
        Back();
    }
}

TEST_F(RewardWindowTest, TheRotationGoesOnAcrossRuns) {
    ShowReward();
    Back();
    // The next run of the game: new windows over the same per-user counters.
    TearDown();
    SetUp();
    ShowReward();
    EXPECT_EQ(reward_->Frame().PictureBytes().data(), RewardPicture(2).data());
}

TEST_F(RewardWindowTest, FillsItsFrameWithThePictureAndLeadsBackToTheBoard) {
    ShowReward();
    EXPECT_TRUE(reward_->isVisible());
    EXPECT_EQ(reward_->size(), QSize(880, 670));
    EXPECT_EQ(reward_->Frame().geometry(), QRect(8, 88, 657, 505));
    EXPECT_EQ(Button(kBackButton)->geometry(), QRect(712, 608, 140, 40));
    EXPECT_EQ(Button(kSaveButton)->geometry(), QRect(712, 552, 140, 40));
    // The picture fills the whole frame, stretched: the frame shows what Qt's own decoder and
    // scaler make of it, give or take decoder rounding, and nothing of the background beneath.
    const QImage framed = testing::Grab(*reward_).copy(8, 88, 657, 505);
    const QImage expected = QtDecoded(RewardPicture(1))
                                .scaled(657, 505, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(MeanDifference(framed, expected), 3.0);
    const QImage background =
        QtDecoded(assets::EmbeddedBytes("PICTURE", "scrimg")).copy(8, 88, 657, 505);
    EXPECT_GT(MeanDifference(framed, background), 20.0);

    Back();
    EXPECT_TRUE(board_->isEnabled());
    EXPECT_FALSE(reward_->isVisible());
}

TEST_F(RewardWindowTest, BackLetsGoOfThePicturesAndTheNextWinDrawsThemAgain) {
    ShowReward();
    const QImage above = testing::Grab(*reward_).copy(0, 0, 880, 88);
    Back();
    EXPECT_TRUE(reward_->Frame().FramedImage().isNull()) << "the decoded picture is let go";

    ShowReward();
    EXPECT_EQ(reward_->Frame().FramedImage().size(), reward_->Frame().size());
    EXPECT_EQ(testing::Grab(*reward_).copy(0, 0, 880, 88), above) << "the background, again";
}

TEST_F(RewardWindowTest, EnterOrSpacePressTheFocusedButton) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        ShowReward();
        Button(kBackButton)->setFocus();
        QTest::keyClick(Button(kBackButton), key);
        EXPECT_TRUE(board_->isEnabled());
        EXPECT_FALSE(reward_->isVisible());
    }
}

TEST_F(RewardWindowTest, ACloseRequestOnlyHidesItAndTheBoardStaysDisabled) {
    ShowReward();
    reward_->close();
    EXPECT_FALSE(reward_->isVisible());
    EXPECT_FALSE(board_->isEnabled());
}

TEST_F(RewardWindowTest, APictureThatCannotBeFoundIsReportedAndTheWindowStillShows) {
    ShowReward();
    Back();
    test_support::PutGameKeyFile(
        settings_.ConfigDir(),
        test_support::GameKeyText({"\"Set\"=dword:00000001", "\"Pic\"=dword:00000013"}));
    testing::ErrorBoxRecorder boxes;

    ShowReward();

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].second, QStringLiteral("Resource IMG20 not found."));
    EXPECT_TRUE(reward_->isVisible());
    EXPECT_EQ(reward_->Frame().PictureBytes().data(), RewardPicture(1).data());
    testing::Grab(*reward_);
    EXPECT_FALSE(reward_->Frame().FramedImage().isNull()) << "the picture it had, drawn again";
}

TEST_F(RewardWindowTest, SaveWritesTheShownPictureUnderTheFirstFreeNames) {
    InTemporaryFolder folder;
    ShowReward();
    Save();
    Save();
    Save();
    const std::string picture = AsString(RewardPicture(1));
    for (const char* name : {"img1.jpg", "img2.jpg", "img3.jpg"}) {
        EXPECT_EQ(FileBytes(folder.Path() / name), picture) << name;
    }
    EXPECT_TRUE(reward_->isVisible());
}

TEST_F(RewardWindowTest, SaveIntoAFolderNamedLikeThePictureFailsWithTheMessage) {
    InTemporaryFolder folder;
    fs::create_directory(folder.Path() / "img1.jpg");
    testing::ErrorBoxRecorder boxes;
    ShowReward();
    Save();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(
        boxes.Boxes()[0].second,
        QString::fromStdString("Cannot create file \"" + (folder.Path() / "img1.jpg").string() +
                               "\". Is a directory."));
}

TEST_F(RewardWindowTest, APictureThatFailsToDecodeLeavesTheFrameAndWhatSaveWritesAsTheyWere) {
    InTemporaryFolder folder;
    ShowReward();
    const QImage shown = testing::Grab(*reward_);
    // Found by name: the frame has no meta-object of its own for findChild to cast by.
    auto* frame = dynamic_cast<PictureFrame*>(
        testing::FindControl<QWidget>(*reward_, testing::controls::kPictureFrame));
    ASSERT_NE(frame, nullptr);

    // A sound is no JPEG.
    EXPECT_THROW(
        {
            try {
                frame->SetPicture(assets::EmbeddedBytes("WAVE", "ID_CLICK1"));
            } catch (const std::exception& failure) {
                EXPECT_STREQ(failure.what(), "JPEG error #53");
                throw;
            }
        },
        std::exception);

    EXPECT_EQ(frame->PictureBytes().data(), RewardPicture(1).data());
    EXPECT_EQ(testing::Grab(*reward_), shown);
    Save();
    EXPECT_EQ(FileBytes(folder.Path() / "img1.jpg"), AsString(RewardPicture(1)));
}

// The real box, opened by a Save that fails: while it is open the game's windows take no input
// (a click on Back, on Save or on the board changes nothing and opens no second box); after OK,
// Back works again.
TEST_F(RewardWindowTest, TheErrorBoxOfAFailedSaveBlocksTheGamesWindowsUntilOk) {
    InTemporaryFolder folder;
    fs::create_directory(folder.Path() / "img1.jpg");
    const ErrorBoxPresenter expectingBoxes = SetErrorBoxPresenter(nullptr);  // the real box
    ShowReward();
    const core::GameState before = board_->GameRules().State();

    QMessageBox* box = nullptr;
    int otherBoxes = 0;
    // Closes any box but the first, so that a box that stacked up fails the test, not hangs it.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (auto* other = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            other != nullptr && box != nullptr && other != box) {
            ++otherBoxes;
            other->done(QMessageBox::Ok);
        }
    });
    watchdog.start(50);

    QString message;
    bool rewardStillShown = false;
    bool boardStillDisabled = false;
    QTimer::singleShot(0, [&] {
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        message = box->text();
        const auto clickInWindow = [](QWidget& window, const QWidget& control) {
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                              control.mapTo(&window, control.rect().center()));
        };
        clickInWindow(*reward_, *Button(kBackButton));
        clickInWindow(*reward_, *Button(kSaveButton));
        QTest::mouseClick(board_->windowHandle(), Qt::LeftButton, {},
                          testing::CellCentre(board_->GameRules().State(), 1));
        QTest::qWait(200);  // for a second box, had one opened
        rewardStillShown = reward_->isVisible();
        boardStillDisabled = !board_->isEnabled();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        QTest::mouseClick(ok->window()->windowHandle(), Qt::LeftButton, {},
                          ok->mapTo(ok->window(), ok->rect().center()));
    });
    Save();  // returns when the box is closed

    SetErrorBoxPresenter(expectingBoxes);
    ASSERT_NE(box, nullptr) << "no box opened";
    EXPECT_EQ(message, QString::fromStdString("Cannot create file \"" +
                                              (folder.Path() / "img1.jpg").string() +
                                              "\". Is a directory."));
    EXPECT_TRUE(rewardStillShown);
    EXPECT_TRUE(boardStillDisabled);
    EXPECT_EQ(otherBoxes, 0);
    EXPECT_EQ(board_->GameRules().State().firstOpen, before.firstOpen);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1)
        << "nothing written beside the folder img1.jpg";

    Back();
    EXPECT_TRUE(board_->isEnabled());
    EXPECT_FALSE(reward_->isVisible());
}

// A change of the screens answered while the box of a failed Save is open shows the reward window
// anew from inside its own press handler, which runs the box's loop: once the box closes, the
// press returns into the window it came through. That must be the same window still, under a new
// native window.
TEST_F(RewardWindowTest, ShownAnewUnderTheBoxOfAFailedSaveItKeepsTheWindowThePressCameThrough) {
    InTemporaryFolder folder;
    fs::create_directory(folder.Path() / "img1.jpg");
    const ErrorBoxPresenter expectingBoxes = SetErrorBoxPresenter(nullptr);  // the real box
    ShowReward();
    const QPointer<QWindow> pressedIn = reward_->windowHandle();
    const WId nativeBefore = pressedIn->winId();
    // Deleted under its own handler, the window would have the press go on in freed memory: the
    // test stops right there, with the reason.
    const QMetaObject::Connection deletedTooEarly =
        QObject::connect(pressedIn, &QObject::destroyed, [] {
            ADD_FAILURE() << "the window was deleted while its press was being handled";
            std::abort();
        });

    bool boxOpen = false;
    WId nativeAfter = 0;
    const QObject duringThisTest;
    QTimer::singleShot(0, &duringThisTest, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        boxOpen = box != nullptr;
        {
            const OpenBoxesSetAside boxes;
            reward_->ShowAnew();
        }
        nativeAfter = reward_->windowHandle()->winId();
        if (box != nullptr) {
            box->done(QMessageBox::Ok);
        }
    });
    // Through the window, as a person's press comes.
    const QPushButton& save = *Button(kSaveButton);
    QTest::mouseClick(pressedIn, Qt::LeftButton, {},
                      save.mapTo(reward_.get(), save.rect().center()));
    QObject::disconnect(deletedTooEarly);
    SetErrorBoxPresenter(expectingBoxes);

    EXPECT_TRUE(boxOpen) << "Save did not fail";
    EXPECT_EQ(reward_->windowHandle(), pressedIn.data());
    EXPECT_NE(nativeAfter, nativeBefore) << "shown with the same native window";
    EXPECT_TRUE(reward_->isVisible());
}

TEST_F(RewardWindowTest, ATimelyWinThroughTheBoardShowsTheRewardAndBackReturnsToIt) {
    const core::GameState& state = board_->GameRules().State();
    for (std::int32_t card = 1; card <= 100; ++card) {
        if (!state.cards[card].locked) {
            QTest::mouseClick(board_.get(), Qt::LeftButton, {}, testing::CellCentre(state, card));
            QTest::mouseClick(board_.get(), Qt::LeftButton, {},
                              testing::CellCentre(state, test_support::PartnerOf(state, card)));
        }
    }
    EXPECT_FALSE(board_->isEnabled());
    ASSERT_TRUE(reward_->isVisible());
    EXPECT_EQ(reward_->Frame().PictureBytes().data(), RewardPicture(1).data());

    Back();
    EXPECT_TRUE(board_->isEnabled());
    EXPECT_FALSE(reward_->isVisible());
    EXPECT_FALSE(board_->TimerRunning());
}

}  // namespace
}  // namespace zenthoria::ui
