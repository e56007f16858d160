/*
 * Drives a real BoardWindow with clicks and key presses and compares its game state, its cues and
 * its grabbed pixels with the expected ones. The fixture shows a new window for each test, built
 * on a test settings store and a cue recorder, and an event filter counts the presses that arrive
 * at the window itself. Expected cells are cut from BoardPictures, so no separate reference images
 * are needed. The start tests build the window themselves, because they check what its constructor
 * and destructor do.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "board_cards.h"
#include "control_names.h"
#include "key_file_helpers.h"
#include "ui/qt/board_pictures.h"
#include "ui/qt/board_window.h"
#include "ui_test_support.h"

namespace zenthoria::ui {
namespace {

using namespace testing::controls;
using testing::CellCentre;
using testing::FindControl;
using testing::Grab;

// Collects the regions the board window paints.
class PaintRegions : public QObject {
  public:
    std::vector<QRegion> regions;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        // False lets the event go on to the window, so watching does not change what is painted.
        return false;
    }
};

// Counts the presses that reach the board window itself, the ones it passes on to the game.
class PressCounter : public QObject {
  public:
    int presses = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        // Qt reports the second press of a double click as MouseButtonDblClick, so looking for
        // MouseButtonPress alone would miss it.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            ++presses;
        }
        return false;
    }
};

// Holds a window that is already shown when a test starts. The native handle that Click sends its
// input to exists only once the window has been created on the platform, which show() brings
// about.
class BoardWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        board_ = std::make_unique<BoardWindow>(settings_.Store(), cues_.Playback());
        board_->show();
        // The filter sits on the window alone, so a press that a child control keeps for itself is
        // not counted, while one that is passed up to the window is.
        board_->installEventFilter(&pressCounter_);
    }

    const core::GameState& State() const { return board_->GameRules().State(); }

    QImage Cell(const QImage& screen, std::int32_t card) const {
        const core::CardPoint corner = State().cardCorners[card];
        return screen.copy(corner.x, corner.y, core::kCardSize, core::kCardSize);
    }

    QImage Tile(std::int32_t tile) {
        // The strip holds the tiles side by side, 60 pixels each, so tile 2 starts at x = 120.
        // Tile 0 is the card back, and the others are indexed by a card's value.
        return pictures_.TileStrip().copy(core::kCardSize * tile, 0, core::kCardSize,
                                          core::kCardSize);
    }

    // Input goes in as the window system delivers it: to the window, which finds the control
    // under the point.
    void Click(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(board_->windowHandle(), button, {}, point);
    }

    void ClickControl(const char* name) {
        auto* control = FindControl<QWidget>(*board_, name);
        // The radio buttons sit inside panels, so their own geometry is relative to those; mapTo
        // turns the centre into window coordinates at whatever depth the control lies.
        Click(control->mapTo(board_.get(), control->rect().center()));
    }

    void ClickCard(std::int32_t card) { Click(CellCentre(State(), card)); }

    // The order of these members matters. They are destroyed from last to first, so the window
    // goes before the settings store, the cue recorder and the filter it was given; its destructor
    // still writes to the store.
    testing::TestSettings settings_;
    testing::CueRecorder cues_;
    BoardPictures pictures_;
    PressCounter pressCounter_;
    std::unique_ptr<BoardWindow> board_;
};

TEST_F(BoardWindowTest, IsABorderlessWindowOfTheBoardsSizeWithItsControls) {
    // On the 1920 x 1080 screen the centred corner is (1920 - 884) / 2 = 518 and (1080 - 670) / 2
    // = 205.
    EXPECT_EQ(board_->size(), QSize(884, 670));
    EXPECT_EQ(board_->pos(), QPoint(518, 205)) << "centred on the full HD screen";
    EXPECT_TRUE(board_->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(board_->objectName(), QString::fromLatin1(kBoardWindow));

    struct Control {
        const char* name;
        QRect geometry;  // the radio buttons' relative to their panel
        const char* text;
    };
    const Control controls[] = {
        {kTitleLabel,
         {680, 40, 161, 48},
         "Zenthoria  -  a game by             Korbelin             Oltrasque "},
        {kNewGameButton, {680, 96, 160, 40}, "Start a new game"},
        {kChangeLevelButton, {680, 152, 160, 40}, "Change the game level"},
        {kLevelPanel, {680, 208, 159, 40}, ""},
        {kEasyRadio, {8, 14, 49, 17}, "EASY"},
        {kHardRadio, {104, 14, 49, 17}, "HARD"},
        {kChangePicturesButton, {680, 264, 160, 40}, "Change the ImagesPack"},
        {kPicturesPanel, {680, 320, 161, 105}, ""},
        {kFirstPicturesRadio, {8, 16, 145, 41}, "ImagesPack1 : Animals, Autos, Cartoons, Girls"},
        {kSecondPicturesRadio, {8, 56, 145, 33}, "ImagesPack2 : Flowers, Animals, Girls && . . ."},
        {kHintLabel,
         {680, 440, 161, 57},
         "Try to win the game within 300 seconds and then every time you win , a cute picture "
         "will be shown !"},
        {kExitButton, {680, 504, 160, 40}, "Exit the game"},
        {kClockLabel, {680, 584, 160, 25}, "Time : 0 s"},
    };
    for (const Control& control : controls) {
        auto* widget = FindControl<QWidget>(*board_, control.name);
        ASSERT_NE(widget, nullptr) << control.name;
        EXPECT_EQ(widget->geometry(), control.geometry) << control.name;
        QString text;
        // Labels and buttons have no common text accessor, so each type is tried in turn. A panel
        // is neither, and its text stays empty, as the table expects.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
        }
        EXPECT_EQ(text, QString::fromLatin1(control.text)) << control.name;
    }
    EXPECT_FALSE(FindControl<QWidget>(*board_, kChangePicturesButton)->isEnabled());
    EXPECT_FALSE(FindControl<QWidget>(*board_, kSecondPicturesRadio)->isEnabled());
    EXPECT_TRUE(FindControl<QRadioButton>(*board_, kHardRadio)->isChecked());
    EXPECT_TRUE(FindControl<QRadioButton>(*board_, kFirstPicturesRadio)->isChecked());

    auto* timer = FindControl<QTimer>(*board_, kClockTimer);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
}

TEST_F(BoardWindowTest, FirstPaintShowsOneHundredCardBacksOnTheBackgroundWithTheSidePanel) {
    const QImage screen = Grab(*board_);
    const QImage back = Tile(0);
    for (std::int32_t card = 1; card <= 100; ++card) {
        EXPECT_EQ(Cell(screen, card), back) << "card " << card;
    }
    // The grid starts at 20 and has ten columns and ten rows of 60 pixels, so card 100 begins at
    // 20 + 9 * 60 = 560 both ways.
    EXPECT_EQ(State().cardCorners[1].x, 20);
    EXPECT_EQ(State().cardCorners[100].x, 560);
    EXPECT_EQ(State().cardCorners[100].y, 560);

    // The side panel shows where no control covers it: beside the controls and between the last
    // button and the clock.
    const QImage panel = pictures_.SidePanel();
    // The panel picture starts at (660, 20) on the screen, so screen row 548 is its row 528. The
    // controls begin at x = 680, which leaves the first 20 columns free.
    EXPECT_EQ(screen.copy(660, 20, 20, 600), panel.copy(0, 0, 20, 600));
    EXPECT_EQ(screen.copy(660, 548, 200, 30), panel.copy(0, 528, 200, 30));
    EXPECT_EQ(screen.copy(0, 620, 880, 50), pictures_.Background().copy(0, 620, 880, 50));

    // The background is 880 pixels wide in a window of 884, so the last four columns show the
    // plain window colour.
    const QRgb windowColour = board_->palette().color(QPalette::Window).rgb();
    for (int x = 880; x <= 883; ++x) {
        for (int y : {0, 300, 669}) {
            EXPECT_EQ(screen.pixel(x, y), windowColour) << x << "," << y;
        }
    }
}

TEST_F(BoardWindowTest, AfterChangingToEasyTheLowerRowsShowTheBackground) {
    ClickControl(kEasyRadio);
    EXPECT_TRUE(FindControl<QRadioButton>(*board_, kEasyRadio)->isChecked());
    EXPECT_EQ(State().cardCount, 100) << "selecting EASY alone changes nothing";

    ClickControl(kChangeLevelButton);
    ASSERT_EQ(State().cardCount, 50);

    const QImage screen = Grab(*board_);
    // Fifty cards fill five rows, so card 50 ends the last one and the uncovered area starts at 20
    // + 5 * 60 = 320.
    EXPECT_EQ(Cell(screen, 50), Tile(0));
    EXPECT_EQ(screen.copy(20, 320, 600, 300), pictures_.Background().copy(20, 320, 600, 300));
}

TEST_F(BoardWindowTest, APressRedrawsTheCardsInPlayAndNothingElse) {
    // The order matters: the hard pass needs the 100 cards the window starts with, and the easy
    // pass then changes the level for good.
    for (const bool easy : {false, true}) {
        if (easy) {
            ClickControl(kEasyRadio);
            ClickControl(kChangeLevelButton);
            ASSERT_EQ(State().cardCount, 50);
        }
        QCoreApplication::processEvents();  // the paints still due, such as the first one
        PaintRegions painted;
        board_->installEventFilter(&painted);
        ClickCard(easy ? 12 : 37);
        board_->removeEventFilter(&painted);

        // Controls the pointer left repaint their own places, which lie off the board.
        const QRect board(0, 0, 640, 670);
        // The expected region is the whole block of cards in play, not just the pressed cell: ten
        // rows of 60 pixels, or five on the easy board.
        const QRegion cards(20, 20, 600, easy ? 300 : 600);
        int cardPaints = 0;
        for (const QRegion& region : painted.regions) {
            if (region.intersects(board)) {
                EXPECT_EQ(region, cards) << "easy " << easy;
                ++cardPaints;
            }
        }
        EXPECT_EQ(cardPaints, 1) << "easy " << easy;
    }
}

TEST_F(BoardWindowTest, APressOpensACardThatIsDrawnFaceUp) {
    ClickCard(37);

    ASSERT_NE(State().cards[37].shown, 0);
    EXPECT_EQ(Cell(Grab(*board_), 37), Tile(State().cards[37].shown));
    ASSERT_EQ(cues_.Cues().size(), 1u);
    EXPECT_EQ(cues_.Cues()[0], std::make_pair(std::string("ID_CLICK1"), false));
}

TEST_F(BoardWindowTest, EveryButtonPressesOnTheSurfaceAndNoneOnTheControls) {
    // A press inside the invisible background's holder still reaches the game: card 91.
    Click(QPoint(30, 610), Qt::RightButton);
    // Point (30, 610) lies in the first column and in the last row, which covers 560 to 619, hence
    // card 9 * 10 + 1 = 91.
    EXPECT_EQ(pressCounter_.presses, 1);
    EXPECT_EQ(State().firstOpen, 91);

    Click(QPoint(665, 300), Qt::MiddleButton);  // the side-panel picture, beside the controls
    EXPECT_EQ(pressCounter_.presses, 2);

    // None of these may raise the count from 2. The second pictures radio button is disabled as
    // well, but it lies on a panel rather than directly on the window, and its press does not
    // arrive either.
    for (const char* name :
         {kTitleLabel, kNewGameButton, kChangeLevelButton, kLevelPanel, kEasyRadio, kHardRadio,
          kPicturesPanel, kFirstPicturesRadio, kSecondPicturesRadio, kHintLabel, kClockLabel}) {
        ClickControl(name);
        EXPECT_EQ(pressCounter_.presses, 2) << name;
    }
    // The disabled button lets the press through to the board beneath it.
    ClickControl(kChangePicturesButton);
    EXPECT_EQ(pressCounter_.presses, 3);
    EXPECT_TRUE(FindControl<QRadioButton>(*board_, kFirstPicturesRadio)->isChecked());
    EXPECT_FALSE(FindControl<QRadioButton>(*board_, kSecondPicturesRadio)->isChecked());
}

TEST_F(BoardWindowTest, OnlyTheLeftRightAndMiddleButtonsOpenCards) {
    const struct {
        Qt::MouseButton button;
        bool opens;
    } cases[] = {
        {Qt::LeftButton, true},    {Qt::RightButton, true},    {Qt::MiddleButton, true},
        {Qt::BackButton, false},   {Qt::ForwardButton, false}, {Qt::ExtraButton3, false},
        {Qt::ExtraButton4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Each half of the case needs a fresh deal: the single click may leave card 1 open, and
        // the double click would then start from that state instead of a closed board.
        board_->GameRules().NewGame();
        Click(CellCentre(State(), 1), c.button);
        EXPECT_EQ(State().firstOpen, c.opens ? 1 : 0);
        board_->GameRules().NewGame();
        QTest::mouseDClick(board_->windowHandle(), c.button, {}, CellCentre(State(), 1));
        EXPECT_EQ(State().firstOpen, c.opens ? 1 : 0) << "double click";
    }
}

// A compositor that scales, or a screen denser than Qt's pixels, gives positions with fractions.
// They fall in the pixel that holds them, as the drawing fills it: the last device pixel of card 1
// is card 1's, and the first column of a cell is no card's.
TEST_F(BoardWindowTest, APressWithFractionsCountsInThePixelThatHoldsIt) {
    // Card 1 starts at pixel 20 and ends at 79. A position of 79.5 falls in pixel 79 and opens it;
    // rounding would give 80. Positions 20.5 and 80.75 fall in 20 and 80, the first columns of
    // cards 1 and 2, which open nothing.
    const struct {
        QPointF position;
        std::int32_t opens;
    } cases[] = {
        {{79.5, 79.5}, 1},  {{79.75, 21.25}, 1}, {{20.5, 50.0}, 0},
        {{50.0, 20.75}, 0}, {{80.75, 50.0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.position.x() << "," << c.position.y());
        board_->GameRules().NewGame();
        // QTest's mouse functions take whole points, so the event is built by hand and sent
        // straight to the window to keep the fraction.
        QMouseEvent press(QEvent::MouseButtonPress, c.position, board_->mapToGlobal(c.position),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(board_.get(), &press);
        EXPECT_EQ(State().firstOpen, c.opens);
    }
}

TEST_F(BoardWindowTest, ADoubleClickOnAWrongCardTurnsBothBackThenOpensItAgain) {
    const std::int32_t first = 1;
    const std::int32_t wrong = test_support::NonPartnerOf(State(), first);
    ClickCard(first);

    // The first press of the double click opens the wrong card beside the first one (ID_CLICK2).
    // The second press turns both back and opens the wrong card alone, which is why it ends up as
    // firstOpen and ID_CLICK1 sounds again.
    QTest::mouseDClick(board_->windowHandle(), Qt::LeftButton, {}, CellCentre(State(), wrong));

    EXPECT_EQ(State().cards[first].shown, 0);
    EXPECT_EQ(State().firstOpen, wrong);
    EXPECT_EQ(State().turn, core::TurnState::OneCardOpen);
    const QImage screen = Grab(*board_);
    EXPECT_EQ(Cell(screen, first), Tile(0));
    EXPECT_EQ(Cell(screen, wrong), Tile(State().cards[wrong].value));
    std::vector<std::string> names;
    for (const auto& cue : cues_.Cues()) {
        names.push_back(cue.first);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ID_CLICK1", "ID_CLICK2", "ID_CLICK1"}));
}

TEST_F(BoardWindowTest, ADisabledWindowIgnoresPresses) {
    board_->setEnabled(false);
    ClickCard(5);
    // This press must have no effect either, though the button itself was never disabled: a Qt
    // child counts as disabled while its window is.
    ClickControl(kNewGameButton);
    EXPECT_EQ(State().firstOpen, 0);
    EXPECT_TRUE(cues_.Cues().empty());
    // It still paints.
    EXPECT_EQ(Cell(Grab(*board_), 5), Tile(0));
}

// Only the window is disabled after a win: its controls take no
// input but keep their look, the ones enabled and the ones disabled on their own.
TEST_F(BoardWindowTest, ADisabledWindowsControlsKeepTheirLook) {
    const char* const controls[] = {kTitleLabel,
                                    kNewGameButton,
                                    kChangeLevelButton,
                                    kLevelPanel,
                                    kEasyRadio,
                                    kHardRadio,
                                    kChangePicturesButton,
                                    kPicturesPanel,
                                    kFirstPicturesRadio,
                                    kSecondPicturesRadio,
                                    kHintLabel,
                                    kExitButton,
                                    kClockLabel};
    const auto lookOf = [&](const char* name) {
        auto* control = FindControl<QWidget>(*board_, name);
        return Grab(*board_).copy(
            QRect(control->mapTo(board_.get(), QPoint(0, 0)), control->size()));
    };
    // The reference pictures have to be taken while the window is still enabled. Controls disabled
    // on their own are grabbed in that state, so they are compared with their usual greyed look.
    std::vector<QImage> enabled;
    for (const char* name : controls) {
        enabled.push_back(lookOf(name));
    }
    board_->setEnabled(false);
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        EXPECT_TRUE(lookOf(controls[i]) == enabled[i]) << controls[i];
    }
}

TEST_F(BoardWindowTest, TabGoesThroughTheEnabledControlsInTheirOrder) {
    board_->activateWindow();
    // Until the window is active QApplication::focusWidget() can be null, and the loop below
    // dereferences it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(board_.get()));
    std::vector<std::string> visited;
    // There are five stops, so the sixth round shows that Tab wraps round to the first control.
    for (int i = 0; i < 6; ++i) {
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The level group is one stop, at its selected button; disabled controls are skipped.
    EXPECT_EQ(visited,
              (std::vector<std::string>{kNewGameButton, kChangeLevelButton, kHardRadio,
                                        kFirstPicturesRadio, kExitButton, kNewGameButton}));

    // After EASY is selected, the group's stop moves to it.
    FindControl<QRadioButton>(*board_, kEasyRadio)->click();
    // Focus goes back to the stop just before the level group, so that a single Tab enters the
    // group and shows which button it stops at.
    FindControl<QWidget>(*board_, kChangeLevelButton)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(kEasyRadio));
}

TEST_F(BoardWindowTest, EnterOrSpacePressTheFocusedButton) {
    auto* newGame = FindControl<QPushButton>(*board_, kNewGameButton);
    int clicks = 0;
    QObject::connect(newGame, &QPushButton::clicked, [&] { ++clicks; });
    newGame->setFocus();
    QTest::keyClick(newGame, Qt::Key_Return);
    // A Qt button acts on Space when the key is released; keyClick sends both the press and the
    // release.
    QTest::keyClick(newGame, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
}

TEST_F(BoardWindowTest, TheClockLabelCountsTheTicks) {
    auto* clock = FindControl<QLabel>(*board_, kClockLabel);
    EXPECT_EQ(clock->text(), QStringLiteral("Time : 0 s"));
    // The wait ends as soon as the text changes, normally after about one second; 5000 ms is only
    // the upper limit. The first new text must be 1, so a skipped number would fail.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return clock->text() != QStringLiteral("Time : 0 s"); }, 5000));
    EXPECT_EQ(clock->text(), QStringLiteral("Time : 1 s"));
}

TEST_F(BoardWindowTest, AWholeGameIsWonThroughTheWindowsOwnInput) {
    for (std::int32_t card = 1; card <= 100; ++card) {
        // A card already locked was the partner of an earlier one. Skipping it means each pair is
        // pressed exactly once, giving 50 pairs from 100 cards without a wrong guess.
        if (State().cards[card].locked) {
            continue;
        }
        ClickCard(card);
        ClickCard(test_support::PartnerOf(State(), card));
    }
    EXPECT_EQ(State().pairsFound, 50);
    ASSERT_FALSE(cues_.Cues().empty());
    EXPECT_EQ(cues_.Cues().back(), std::make_pair(std::string("ID_FIN"), true));
    EXPECT_FALSE(board_->isEnabled());
    EXPECT_FALSE(FindControl<QTimer>(*board_, kClockTimer)->isActive());
    const QImage screen = Grab(*board_);
    for (std::int32_t card = 1; card <= 100; ++card) {
        EXPECT_EQ(Cell(screen, card), Tile(State().cards[card].value)) << "card " << card;
    }
}

// A store that, at its first request, notes whether the board window being built had its controls
// and its running timer by then; it then passes every request on.
class StoreWatchingTheBoard : public settings::SettingsStore {
  public:
    explicit StoreWatchingTheBoard(settings::SettingsStore& store) : store_(store) {}

    bool asked = false;
    bool boardWasReady = false;

    std::unique_ptr<settings::SettingsKey> OpenKey(std::string_view keyPath) override {
        // The note is taken before the request is passed on, so it records the window as it was
        // when the constructor first turned to the store. Both entry points do this, as either
        // could come first.
        NoteFirstRequest();
        return store_.OpenKey(keyPath);
    }
    std::unique_ptr<settings::SettingsKey> CreateKey(std::string_view keyPath) override {
        NoteFirstRequest();
        return store_.CreateKey(keyPath);
    }

  private:
    void NoteFirstRequest() {
        if (asked) {
            return;
        }
        asked = true;
        // The window is still under construction and no pointer to it is at hand, but Qt lists a
        // top-level widget as soon as its QWidget base exists. If the window has no object name
        // yet, nothing matches and boardWasReady stays false.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QString::fromLatin1(kBoardWindow)) {
                continue;
            }
            const auto* timer = FindControl<QTimer>(*window, kClockTimer);
            boardWasReady = timer != nullptr && timer->isActive();
            for (const char* control : {kTitleLabel, kNewGameButton, kChangeLevelButton, kEasyRadio,
                                        kHardRadio, kExitButton, kClockLabel}) {
                boardWasReady = boardWasReady && FindControl<QWidget>(*window, control) != nullptr;
            }
        }
    }

    // Held by reference and not owned, so the wrapped store must outlive this one.
    settings::SettingsStore& store_;
};

TEST(BoardWindowStartTest, TheStoreIsFirstAskedOnceTheControlsAndTheTimerExist) {
    testing::TestSettings settings;
    testing::CueRecorder cues;
    StoreWatchingTheBoard store(settings.Store());

    BoardWindow board(store, cues.Playback());

    // Checked first because boardWasReady also stays false when the store is never asked, which
    // would be a different failure.
    ASSERT_TRUE(store.asked);
    EXPECT_TRUE(store.boardWasReady);
    EXPECT_EQ(board.GameRules().State().runCounter, 1);
}

TEST(BoardWindowStartTest, AFailingStartShowsTheErrorAndStillDealsABoard) {
    testing::TestSettings settings;
    test_support::PutGameKeyFile(settings.ConfigDir(),
                                 test_support::GameKeyText({"\"Pic\"=dword:00000003"}));
    // The key file has Pic but no Set, so the failure comes up inside the window's constructor.
    // The recorder must therefore exist before the window does.
    testing::ErrorBoxRecorder boxes;
    testing::CueRecorder cues;

    BoardWindow board(settings.Store(), cues.Playback());

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].first, QStringLiteral("Zenthoria"));
    EXPECT_EQ(boxes.Boxes()[0].second, QStringLiteral("Failed to get data for 'Set'"));
    EXPECT_EQ(board.GameRules().State().cardCount, 100);
}

TEST(BoardWindowStartTest, TheRunCounterAdvancesAtCreationAndIsSavedAtDestruction) {
    testing::TestSettings settings;
    testing::CueRecorder cues;
    test_support::PutGameKeyFile(
        settings.ConfigDir(),
        test_support::GameKeyText({"\"Set\"=dword:00000062", "\"Pic\"=dword:00000000"}));
    {
        // The stored 0x62 is 98. Creation makes it 99 and the three new games bring it to 102,
        // which is 0x66. The inner scope ends the window's life before the file is read, because
        // the counter is written on destruction.
        BoardWindow board(settings.Store(), cues.Playback());
        EXPECT_EQ(board.GameRules().State().runCounter, 99);
        for (int i = 0; i < 3; ++i) {
            FindControl<QPushButton>(board, kNewGameButton)->click();
        }
    }
    const auto text = test_support::ReadWholeFile(test_support::GameKeyFile(settings.ConfigDir()));
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("\"Set\"=dword:00000066"), std::string::npos) << *text;
}

}  // namespace
}  // namespace zenthoria::ui
