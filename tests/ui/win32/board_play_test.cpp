// Playing through the board window's own input: the first paint, a card opened, a wrong pair
// shown and turned back, and a whole game won, ending in the reward window with its Save and
// Back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "assets/embedded_resources.h"
#include "assets/jpeg_decoder.h"
#include "board_cards.h"
#include "settings/run_counters.h"
#include "ui/layout/game_layouts.h"
#include "window_test_support.h"

namespace zenthoria::ui::win32::testing {
namespace {

namespace fs = std::filesystem;
using settings::testing::DwordValue;
using settings::testing::KeyContents;

// Row-major lookup with the top byte masked off, so that the result compares equal to a screen
// word from At. at() throws only beyond the whole picture: an x past the width reads from the next
// row instead.
std::uint32_t Rgb(const assets::DecodedPicture& picture, int x, int y) {
    return picture.pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                             static_cast<std::size_t>(x)) &
           0xffffffU;
}

std::uint32_t At(const Pixels& pixels, int x, int y) {
    return pixels.words.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
                           static_cast<std::size_t>(x));
}

std::uint32_t ButtonFace() {
    // A COLORREF keeps red in its lowest byte, while the pixel words here keep blue there, so the
    // channels are repacked: 0x00C8D0D4 becomes 0xD4D0C8.
    const COLORREF colour = GetSysColor(COLOR_BTNFACE);
    return (std::uint32_t{GetRValue(colour)} << 16) | (std::uint32_t{GetGValue(colour)} << 8) |
           GetBValue(colour);
}

class BoardPlayTest : public GameWindowsTest {
  protected:
    // Compares the card's whole cell with one tile of the strip. Tile 0 is the back and a card's
    // value is the number of its face's tile, so tests pass either 0 or that value.
    void ExpectCardShows(std::int32_t card, int tile) {
        SCOPED_TRACE("card " + std::to_string(card) + " tile " + std::to_string(tile));
        EXPECT_EQ(ScreenPixels(Board().Handle(), CardCell(card)), StripTile(tile));
    }

    // Two cards of different pictures.
    std::pair<std::int32_t, std::int32_t> WrongPair() {
        return {1, test_support::NonPartnerOf(State(), 1)};
    }
};

TEST_F(BoardPlayTest, FirstPaintShowsAHundredCardBacksOverTheBackgrounds) {
    ASSERT_EQ(State().cardCount, 100);
    for (std::int32_t card = 1; card <= 100; ++card) {
        ExpectCardShows(card, 0);
    }
    // Ten cards to a row, 60 pixels apart, starting at 20: card 100 is the tenth of the tenth row,
    // at 20 + 9 * 60 = 560 both ways.
    EXPECT_EQ(CardCell(1).left, 20);
    EXPECT_EQ(CardCell(100).left, 560);
    EXPECT_EQ(CardCell(100).top, 560);

    const Pixels client = ScreenPixels(Board().Handle(), RECT{0, 0, 884, 670});
    const auto background = assets::DecodeJpeg(assets::EmbeddedBytes("PICTURE", "ScreenImg"));
    const auto sidePanel = assets::DecodeJpeg(assets::EmbeddedBytes("PICTURE", "MenuImg"));
    // Points no card and no control covers.
    for (const POINT point : {POINT{5, 5}, POINT{640, 300}, POINT{879, 669}, POINT{300, 650}}) {
        EXPECT_EQ(At(client, point.x, point.y), Rgb(background, point.x, point.y));
    }
    // The side panel's top-left corner lies at (660, 20) on the board, so the board's (665, 25) is
    // the panel's own (5, 5).
    for (const POINT point : {POINT{665, 25}, POINT{665, 600}, POINT{850, 570}}) {
        EXPECT_EQ(At(client, point.x, point.y), Rgb(sidePanel, point.x - 660, point.y - 20));
    }
    // The background's last column is 879; the four columns left of the 884 show the system's
    // button colour.
    for (int x = 880; x < 884; ++x) {
        EXPECT_EQ(At(client, x, 300), ButtonFace());
    }
    EXPECT_TRUE(errorBoxes_.empty());
}

// The labels are opaque dark blue with white text; the clock label shows each tick.
TEST_F(BoardPlayTest, LabelsShowTheirTextsOnDarkBlueAndTheClockTicks) {
    namespace names = layout::board;
    for (const std::string_view name : {names::kCredits, names::kHint, names::kClock}) {
        SCOPED_TRACE(std::string(name));
        const HWND label = Board().Control(name);
        RECT area{};
        GetClientRect(label, &area);
        const Pixels shown = ScreenPixels(label, area);
        EXPECT_EQ(At(shown, 0, 0), 0x161156U);
        EXPECT_EQ(At(shown, shown.width - 1, shown.height - 1), 0x161156U);
        EXPECT_NE(std::ranges::count(shown.words, 0xffffffU), 0);
    }
    const HWND clock = Board().Control(names::kClock);
    // Taken before the tick: a difference in the same rectangle afterwards proves that the new
    // text was painted, where GetWindowTextA proves only that it was set.
    const Pixels before = ScreenPixels(clock, RECT{0, 0, 160, 25});
    PostMessageA(Board().Handle(), WM_TIMER, 1, 0);  // the board's one timer, its clock
    Pump();
    char text[32] = {};
    GetWindowTextA(clock, text, sizeof(text));
    EXPECT_STREQ(text, "Time : 1 s");
    EXPECT_NE(ScreenPixels(clock, RECT{0, 0, 160, 25}), before);
}

TEST_F(BoardPlayTest, APressOpensTheCardUnderIt) {
    const std::int32_t card = 91;  // its cell starts at (20, 560)
    // Card 91's cell runs from 560 to 619 downwards, so this press is inside it, near the bottom.
    // With its axes swapped, it would fall on card 10 instead.
    PressBoardAt({30, 610});
    EXPECT_EQ(State().cards[card].shown, State().cards[card].value);
    ExpectCardShows(card, State().cards[card].value);
    ExpectCardShows(1, 0);
    EXPECT_EQ(cues_, (std::vector<PlayedCue>{{"ID_CLICK1", false}}));
}

// The right and the middle button and the second press of a double click open cards too;
// presses on the controls never reach the board.
TEST_F(BoardPlayTest, EveryButtonOpensButPressesOnControlsDoNot) {
    const HWND clock = Board().Control(layout::board::kClock);
    PostMessageA(clock, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(Board().Control(layout::board::kLevelPanel), WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(2, 2));
    Pump();
    // Opening a card plays ID_CLICK1, as the test above shows, so an empty list means that neither
    // press opened one.
    EXPECT_TRUE(cues_.empty());

    const std::pair<UINT, std::int32_t> presses[] = {
        {WM_RBUTTONDOWN, 1}, {WM_MBUTTONDOWN, 12}, {WM_LBUTTONDBLCLK, 23}};
    for (const auto& [message, card] : presses) {
        SCOPED_TRACE(message);
        State();
        const RECT cell = CardCell(card);
        PostMessageA(Board().Handle(), message, 0, MAKELPARAM(cell.left + 5, cell.top + 5));
        Pump();
        EXPECT_NE(State().cards[card].shown, 0);
        // Without this, the second press would complete a pair, and a wrong pair is turned back
        // before the card can be checked.
        Click(Board().Control(layout::board::kNewGame));  // a fresh board for the next press
    }
}

TEST_F(BoardPlayTest, AWrongPairIsShownThenTurnedBack) {
    const auto [first, second] = WrongPair();
    ASSERT_NE(second, 0);
    PressCard(first);
    bool checkedDuringCue = false;
    // The hook runs inside PressCard(second), while the cue plays; once that call returns both
    // cards are turned back, so this is the moment to see the two faces. The flag shows that the
    // moment came.
    onCue_ = [&](const PlayedCue& cue) {
        if (cue.name == "ID_CLICK2") {
            // The game waits for the cue with both faces on screen.
            ExpectCardShows(first, State().cards[first].value);
            ExpectCardShows(second, State().cards[second].value);
            checkedDuringCue = true;
        }
    };
    PressCard(second);
    EXPECT_TRUE(checkedDuringCue);
    ExpectCardShows(first, 0);
    ExpectCardShows(second, 0);
    EXPECT_EQ(cues_.back(), (PlayedCue{"ID_CLICK2", true}));
}

TEST_F(BoardPlayTest, AGameWonInTimeOpensTheRewardWhichSavesAndLeadsBack) {
    WinTheGame();
    ASSERT_EQ(State().pairsFound, 50);
    EXPECT_EQ(cues_.back(), (PlayedCue{"ID_FIN", true}));
    EXPECT_TRUE(IsWindowVisible(Reward().Handle()));
    EXPECT_FALSE(IsWindowEnabled(Board().Handle()));
    EXPECT_FALSE(Board().TimerRunning());
    // Pic stands at 1 after the win while IMG1 is on show: the picture's number is one more than
    // the counter that led to it.
    key_->ExpectHolds(KeyContents{{DwordValue("Set", 1), DwordValue("Pic", 1)}});
    const auto picture = assets::EmbeddedBytes("JPEG", "IMG1");
    // Compares addresses, not contents: the reward window must refer to the embedded picture
    // itself, not to a copy.
    EXPECT_EQ(Reward().PictureBytes().data(), picture.data());
    EXPECT_EQ(GetFocus(), Reward().Control(layout::reward::kBack));

    {
        const TemporaryCurrentFolder folder;
        // Each press takes the next file number rather than overwriting. All three files hold the
        // same IMG1, so the number in the name counts saves, not pictures.
        for (int press = 0; press < 3; ++press) {
            Click(Reward().Control(layout::reward::kSave));
        }
        const std::string expected(reinterpret_cast<const char*>(picture.data()), picture.size());
        for (const char* name : {"img1.jpg", "img2.jpg", "img3.jpg"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(FileBytes(folder.Path() / name), expected);
        }
        EXPECT_FALSE(fs::exists(folder.Path() / "img4.jpg"));
    }

    Click(Reward().Control(layout::reward::kBack));
    EXPECT_FALSE(IsWindowVisible(Reward().Handle()));
    EXPECT_TRUE(IsWindowEnabled(Board().Handle()));
    EXPECT_FALSE(Board().TimerRunning());  // the cleared board waits for a new game
    EXPECT_TRUE(errorBoxes_.empty());
    EXPECT_EQ(GetWindowLongPtrA(Reward().Control(layout::reward::kPicture), GWLP_USERDATA), 0)
        << "the hidden reward holds no decoded picture";
}

// The reward frame shows the picture stretched to 657 x 505 (smoothly: compared loosely).
TEST_F(BoardPlayTest, TheRewardFrameShowsThePictureStretched) {
    WinTheGame();
    Pump();
    const HWND frame = Reward().Control(layout::reward::kPicture);
    const Pixels shown = ScreenPixels(frame, RECT{0, 0, 657, 505});
    const auto picture = assets::DecodeJpeg(assets::EmbeddedBytes("JPEG", "IMG1"));
    for (const POINT point : {POINT{100, 100}, POINT{328, 252}, POINT{600, 450}}) {
        // Maps the frame's point back to the picture, multiplying before dividing so that the
        // integer division loses less than one pixel: in a picture 1314 wide, frame column 100
        // comes from 100 * 1314 / 657 = 200.
        const std::uint32_t expected =
            Rgb(picture, point.x * picture.width / 657, point.y * picture.height / 505);
        const std::uint32_t actual = At(shown, point.x, point.y);
        // Channels are compared one by one, as a difference of one in red would change the whole
        // word by 65536.
        for (const int shift : {0, 8, 16}) {
            EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xff),
                        static_cast<int>((expected >> shift) & 0xff), 40)
                << std::hex << actual << " " << expected;
        }
    }
}

// A failure inside an event ends that event and reaches the error box: a picture counter that
// names no picture.
TEST_F(BoardPlayTest, APictureThatIsMissingIsReportedAndTheWindowStillShows) {
    // The picture to show is the counter plus one, so 40 asks for IMG41. The value has to be in
    // place before the win.
    key_->Put(KeyContents{{DwordValue("Set", 1), DwordValue("Pic", 40)}});
    WinTheGame();
    EXPECT_EQ(errorBoxes_, (std::vector<std::string>{"Zenthoria: Resource IMG41 not found."}));
    EXPECT_TRUE(IsWindowVisible(Reward().Handle()));
}

}  // namespace
}  // namespace zenthoria::ui::win32::testing
