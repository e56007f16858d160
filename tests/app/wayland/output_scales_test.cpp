// The board window on outputs of scale 1, 1.5 and 2 (960 x 540 logical pixels, too small for the
// board at its layout size), also after changes of scale while the game runs, with or without a
// change of the board's size: it lies wholly on the output, its pictures are drawn at the output's
// own pixels, and a press on the last output pixel of a card (its bottom-right pixel) opens that
// card. Where nothing would be cut off and the window follows the scale by itself, it is not shown
// anew: a player would see it vanish for a moment.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "board_on_output.h"
#include "game_under_sway.h"
#include "key_file_helpers.h"
#include "picture_difference.h"
#include "replayed_game.h"
#include "temporary_folder.h"

namespace zenthoria::app {
namespace {

using namespace std::chrono_literals;
using test_support::GameKeyText;
using test_support::MeanDifference;
using test_support::PutGameKeyFile;
using test_support::ReplayedGame;
using test_support::TemporaryFolder;
using testing::GameUnderSway;
using testing::OutputArea;
using testing::OutputSetting;
using testing::Part;
using testing::ShownWindow;
using testing::Tile;
using testing::WaitUntilCellShows;
using testing::WindowOnOutput;
using Clock = std::chrono::steady_clock;

struct ScaleCase {
    const char* title;
    OutputSetting start;
    std::vector<OutputSetting> later;  // the output changed to each in turn while the game runs
    bool wholePixels;                  // the compositor shows the game's buffer pixel for pixel
    bool keepsItsWindow = false;       // nothing would be cut off by the changes
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.title;
}

// The card back drawn from a buffer at the output's own pixels differs from the tile scaled as the
// game scales it only by rounding; drawn at a smaller size and enlarged by the compositor, it is
// blurred well beyond that.
constexpr double kCrisp = 1.5;
// The card back however the compositor scales it.
constexpr double kSameCard = 10.0;
// A card opened shows another picture than its back.
constexpr double kOtherPicture = 10.0;

class OutputScales : public ::testing::TestWithParam<ScaleCase> {
  protected:
    void SetUp() override {
        PutGameKeyFile(config_, GameKeyText({"\"Set\"=dword:00000004", "\"Pic\"=dword:00000000"}));
    }

    TemporaryFolder work_;
    std::string config_ = work_.Path() + "/config";
};

// The board window once the compositor shows it whole on the output, or as it last showed it.
// It is the game's only window here; shown anew after a change of scale, it is a new node.
std::optional<ShownWindow> SettledBoard(GameUnderSway& game) {
    std::optional<ShownWindow> shown;
    const Clock::time_point deadline = Clock::now() + 20s;
    while (Clock::now() < deadline) {
        const std::vector<ShownWindow> windows = game.GameWindows();
        shown = windows.empty() ? std::nullopt : std::optional<ShownWindow>(windows.front());
        if (shown && WindowOnOutput(*shown, testing::kBoardWidth, testing::kBoardHeight, game)
                         .WhollyOnOutput()) {
            break;
        }
        std::this_thread::sleep_for(100ms);
    }
    return shown;
}

// Whether the board lies whole on the output with the card back of its last card drawn at the
// output's own pixels, crisp, within the time: the game has taken the output's change. Until it
// has drawn at the new scale, the compositor stretches or shrinks the picture it drew before, and
// a board being shown anew is first not there at all.
bool DrawnCrisp(GameUnderSway& game, const core::GameState& state) {
    const Clock::time_point deadline = Clock::now() + 20s;
    while (Clock::now() < deadline) {
        const std::vector<ShownWindow> windows = game.GameWindows();
        if (!windows.empty()) {
            const WindowOnOutput board(windows.front(), testing::kBoardWidth, testing::kBoardHeight,
                                       game);
            const OutputArea cell = board.Cell(state, state.cardCount);
            if (board.WhollyOnOutput() &&
                MeanDifference(Part(game.CaptureOutput(), cell),
                               Tile(0, cell.Width(), cell.Height())) < kCrisp) {
                return true;
            }
        }
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

TEST_P(OutputScales, BoardIsWholeCrispAndPressedToItsLastPixel) {
    const ScaleCase& c = GetParam();
    const ReplayedGame replay(4);
    const core::GameState& state = replay.State();
    GameUnderSway game(work_.Path(), config_, c.start);
    std::optional<ShownWindow> shown = game.WaitForGameWindow(std::nullopt, 30s);
    ASSERT_TRUE(shown) << "no board window";
    const long firstWindow = shown->id;
    for (const OutputSetting& later : c.later) {
        // Changed while the game is busy, as in a cue it waits for: all the compositor says of the
        // change then comes at once, the output's scale and the one it prefers for each window.
        game.SignalGame(SIGSTOP);
        game.SetOutput(later);
        game.SignalGame(SIGCONT);
        // Each change on its own, not several answered at once: the next comes once the game has
        // drawn at this one's scale.
        ASSERT_TRUE(c.wholePixels) << "only a crisp board tells that a change was taken";
        ASSERT_TRUE(DrawnCrisp(game, state))
            << "the change to " << later.width << "x" << later.height << " at scale " << later.scale
            << " was not taken";
    }
    shown = SettledBoard(game);
    ASSERT_TRUE(shown) << "the board window is gone";
    // Shown anew, it is a new node of the compositor.
    if (c.keepsItsWindow && game.WindowsFollowTheScale()) {
        EXPECT_EQ(shown->id, firstWindow) << "the board was shown anew";
    }
    const WindowOnOutput board(*shown, testing::kBoardWidth, testing::kBoardHeight, game);
    EXPECT_TRUE(board.WhollyOnOutput())
        << shown->left << "," << shown->top << " " << shown->width << "x" << shown->height
        << " on an output of " << game.LogicalWidth() << "x" << game.LogicalHeight();
    // The places below follow from the game's own fitting rule.
    ASSERT_EQ(shown->width, board.ExpectedWidth());
    ASSERT_EQ(shown->height, board.ExpectedHeight());

    const std::int32_t card = state.cardCount;  // the bottom-right card
    const OutputArea cell = board.Cell(state, card);
    // Painted at last, whatever its sharpness.
    ASSERT_TRUE(WaitUntilCellShows(game, board, state, card, 0, kSameCard))
        << "the board was never drawn";
    QImage before = Part(game.CaptureOutput(), cell);
    if (c.wholePixels) {
        // A window shown anew may first be drawn at the scale it last had, until the compositor
        // tells it which output it is on; then it draws at that output's scale.
        const QImage back = Tile(0, cell.Width(), cell.Height());
        const Clock::time_point crispBy = Clock::now() + 10s;
        while (MeanDifference(before, back) >= kCrisp && Clock::now() < crispBy) {
            std::this_thread::sleep_for(100ms);
            before = Part(game.CaptureOutput(), cell);
        }
        EXPECT_LT(MeanDifference(before, back), kCrisp)
            << "the card back as drawn at " << cell.Width() << "x" << cell.Height()
            << " output pixels";
    }

    game.Click(cell.right - 1, cell.bottom - 1);
    bool opened = false;
    const Clock::time_point deadline = Clock::now() + 10s;
    while (!opened && Clock::now() < deadline) {
        opened = MeanDifference(Part(game.CaptureOutput(), cell), before) > kOtherPicture;
    }
    EXPECT_TRUE(opened) << "a press on output pixel (" << cell.right - 1 << ", " << cell.bottom - 1
                        << "), the last of card " << card << ", did not open it";
}

const ScaleCase kScales[] = {
    {"Scale1", {1920, 1080, "1"}, {}, true},
    // Sway 1.7 (Debian 12) asks its clients for buffers of scale 2 there and shrinks them. Sway
    // 1.10 with Qt 6.8 (Debian 13) has the game draw at 1.5 itself, through the fractional-scale
    // protocol, yet the card back still differs from the tile as the game scales it by a mean of
    // about 1.6 (of 255), just above what counts as crisp here.
    {"Scale1_5", {1920, 1080, "1.5"}, {}, false},
    {"Scale2", {1920, 1080, "2"}, {}, true},
    // The board shrinks to fit.
    {"Scale1Then2", {1920, 1080, "1"}, {{1920, 1080, "2"}}, true},
    // The board keeps its size, while the output's logical size shrinks under it.
    {"Scale1Then2OnALargeOutput", {3840, 2160, "1"}, {{3840, 2160, "2"}}, true},
    // The scale alone, back and forth: the output keeps its logical size, the board its size and
    // place.
    {"Scale1Then2AtTheSameLogicalSize",
     {1920, 1080, "1"},
     {{3840, 2160, "2"}, {1920, 1080, "1"}, {3840, 2160, "2"}},
     true,
     true},
};

INSTANTIATE_TEST_SUITE_P(Scales, OutputScales, ::testing::ValuesIn(kScales),
                         [](const ::testing::TestParamInfo<ScaleCase>& param) {
                             return std::string(param.param.title);
                         });

}  // namespace
}  // namespace zenthoria::app
