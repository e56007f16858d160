// Failures around the reward window, with the real error box: it blocks the game's windows while
// it is open, it shows folder names in any letters, and a picture that cannot be decoded leaves
// the frame, and what Save writes, as they were.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "assets/embedded_resources.h"
#include "ui/layout/game_layouts.h"
#include "ui/win32/error_box.h"
#include "window_test_support.h"

namespace zenthoria::ui::win32::testing {
namespace {

namespace fs = std::filesystem;
using settings::testing::DwordValue;
using settings::testing::KeyContents;

// The message boxes this thread has open.
std::vector<HWND> OpenBoxes() {
    std::vector<HWND> boxes;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
            char className[16] = {};
            GetClassNameA(window, className, sizeof(className));
            if (std::string(className) == "#32770" && IsWindowVisible(window) != FALSE) {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&boxes));
    return boxes;
}

// The text a message box shows: that of its one static control with text (the icon has none).
std::wstring BoxText(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        const int length = GetWindowTextLengthW(child);
        if (std::wstring(className) == L"Static" && length > 0) {
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), length + 1)));
            return text;
        }
    }
    return {};
}

std::wstring WindowTitle(HWND window) {
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    return title;
}

// A press and release of the left mouse button at this point of the screen, as the mouse gives
// it: the system decides which window gets it.
void ClickScreenAt(POINT point) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(point.x, 65535, width - 1);
        input.mi.dy = MulDiv(point.y, 65535, height - 1);
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, inputs, sizeof(INPUT));
}

// The middle of a window on the screen.
POINT MiddleOf(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

// Works a real error box from inside its own message loop: a timer of the thread, which only
// that loop handles while the box is open, takes one step every 200 ms once a box is open, so
// the input of one step has been handled when the next begins. After the last step it clicks OK.
class BoxDriver {
  public:
    using Step = std::function<void(HWND box)>;

    explicit BoxDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 200, &BoxDriver::Tick);
    }
    ~BoxDriver() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    BoxDriver(const BoxDriver&) = delete;
    BoxDriver& operator=(const BoxDriver&) = delete;

    bool Done() const { return next_ > steps_.size(); }

  private:
    static void CALLBACK Tick(HWND /*window*/, UINT /*message*/, UINT_PTR /*id*/, DWORD /*time*/) {
        BoxDriver* self = current_;
        const std::vector<HWND> boxes = OpenBoxes();
        if (self == nullptr || boxes.empty()) {
            return;
        }
        const HWND box = boxes.front();
        if (self->next_ < self->steps_.size()) {
            self->steps_[self->next_++](box);
        } else if (self->next_ == self->steps_.size()) {
            ++self->next_;
            ClickScreenAt(MiddleOf(GetDlgItem(box, IDOK)));
        } else {
            // OK was clicked and the box is still there: it must not hold the test up.
            ADD_FAILURE() << "the box did not close on a click on OK";
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    }

    static inline BoxDriver* current_ = nullptr;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    UINT_PTR timer_ = 0;
};

class RewardFailuresTest : public GameWindowsTest {
  protected:
    // The real box, the number of boxes shown counted.
    void UseTheRealBox() {
        SetErrorBoxPresenter(nullptr);
        realBox_ =
            SetErrorBoxPresenter([this](const std::string& caption, const std::string& text) {
                ++boxesShown_;
                realBox_(caption, text);
            });
    }

    HWND RewardControl(std::string_view name) { return Reward().Control(name); }

    ErrorBoxPresenter realBox_;
    int boxesShown_ = 0;
};

// A Save that fails opens the box over the reward window. Clicks on Back, on Save and on the
// board beside it change nothing and open no second box; painting and the clock's messages go
// on. After OK, Back works.
TEST_F(RewardFailuresTest, TheBoxOfAFailedSaveBlocksTheGameUntilOk) {
    UseTheRealBox();
    WinTheGame();
    ASSERT_TRUE(IsWindowVisible(Reward().Handle()));
    const TemporaryCurrentFolder folder;
    fs::create_directory(folder.Path() / "img1.jpg");
    const HWND board = Board().Handle();
    const HWND clock = Board().Control(layout::board::kClock);
    RECT boardPlace{};
    GetWindowRect(board, &boardPlace);
    const POINT besideTheReward{boardPlace.left + 1, (boardPlace.top + boardPlace.bottom) / 2};
    const core::GameState before = State();
    char clockBefore[32] = {};
    GetWindowTextA(clock, clockBefore, sizeof(clockBefore));

    HWND owner = nullptr;
    BoxDriver driver({
        [&](HWND box) {
            owner = GetWindow(box, GW_OWNER);
            EXPECT_EQ(WindowTitle(box), L"Zenthoria");
            EXPECT_FALSE(IsWindowEnabled(Reward().Handle()));
            ClickScreenAt(MiddleOf(RewardControl(layout::reward::kBack)));
        },
        [&](HWND) { ClickScreenAt(MiddleOf(RewardControl(layout::reward::kSave))); },
        [&](HWND) {
            ClickScreenAt(besideTheReward);
            PostMessageA(board, WM_TIMER, 1, 0);  // the board's clock
        },
        [&](HWND) {
            EXPECT_EQ(OpenBoxes().size(), 1U);
            EXPECT_TRUE(IsWindowVisible(Reward().Handle()));
            EXPECT_FALSE(IsWindowEnabled(board));
            char clockNow[32] = {};
            GetWindowTextA(clock, clockNow, sizeof(clockNow));
            EXPECT_STRNE(clockNow, clockBefore);
        },
    });
    Click(RewardControl(layout::reward::kSave));
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(owner, Reward().Handle());
    EXPECT_EQ(boxesShown_, 1);
    EXPECT_TRUE(OpenBoxes().empty());
    EXPECT_TRUE(IsWindowVisible(Reward().Handle()));
    EXPECT_TRUE(IsWindowEnabled(Reward().Handle()));
    EXPECT_FALSE(IsWindowEnabled(board));
    EXPECT_EQ(State().cards, before.cards);

    ClickScreenAt(MiddleOf(RewardControl(layout::reward::kBack)));
    Pump();
    EXPECT_FALSE(IsWindowVisible(Reward().Handle()));
    EXPECT_TRUE(IsWindowEnabled(board));
}

// Over the board in play, the box disables the board for as long as it is open: a press on a
// card and a click on "Start a new game" do nothing, while the clock's timer goes on ticking.
TEST_F(RewardFailuresTest, TheBoxOverTheBoardBlocksItsCardsAndButtonsButNotTheClock) {
    UseTheRealBox();
    const HWND board = Board().Handle();
    const RECT cell = CardCell(1);
    POINT card{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ClientToScreen(board, &card);
    const core::GameState before = State();

    HWND owner = nullptr;
    BoxDriver driver({
        [&](HWND box) {
            owner = GetWindow(box, GW_OWNER);
            EXPECT_FALSE(IsWindowEnabled(board));
            ClickScreenAt(card);
        },
        [&](HWND) { ClickScreenAt(MiddleOf(Board().Control(layout::board::kNewGame))); },
        // Long enough for the one-second clock to tick.
        [&](HWND) {},
        [&](HWND) {},
        [&](HWND) {},
        [&](HWND) {},
        [&](HWND) {},
        [&](HWND) { EXPECT_EQ(OpenBoxes().size(), 1U); },
    });
    ShowErrorBox("Failed to set data for 'Pic'");
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(owner, board);
    EXPECT_TRUE(IsWindowEnabled(board));
    EXPECT_EQ(State().cards, before.cards);
    EXPECT_EQ(State().runCounter, before.runCounter);  // no new game
    EXPECT_GT(State().elapsedSeconds, before.elapsedSeconds);
    EXPECT_TRUE(cues_.empty());
}

// The folder's name reaches the box letter for letter, whatever the system's code page.
TEST_F(RewardFailuresTest, TheSaveErrorShowsAFolderNameInAnyLetters) {
    UseTheRealBox();
    WinTheGame();
    const TemporaryCurrentFolder folder(L"-run_\u00fc\u00e9_\u03a9\u0436");
    fs::create_directory(folder.Path() / "img1.jpg");
    const std::wstring path = (fs::current_path() / L"img1.jpg").wstring();
    std::wstring shown;
    BoxDriver driver({[&](HWND box) { shown = BoxText(box); }});
    Click(RewardControl(layout::reward::kSave));
    EXPECT_TRUE(driver.Done());
    const std::wstring opening = L"Cannot create file \"";
    ASSERT_EQ(shown.substr(0, opening.size()), opening) << shown.size();
    const std::size_t end = shown.find(L"\". ", opening.size());
    ASSERT_NE(end, std::wstring::npos);
    EXPECT_TRUE(shown.substr(opening.size(), end - opening.size()) == path);
    EXPECT_EQ(shown.back(), L'.');
}

std::string Text(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A picture that cannot be decoded is reported; the frame keeps what it showed, and Save goes on
// writing exactly that: the picture before it, or nothing at the first showing.
TEST_F(RewardFailuresTest, APictureThatCannotBeDecodedLeavesTheFrameAndSaveAsTheyWere) {
    const auto undecodable = assets::EmbeddedBytes("WAVE", "ID_CLICK1");  // bytes, but no JPEG
    const auto first = assets::EmbeddedBytes("JPEG", "IMG1");
    for (const bool pictureBefore : {false, true}) {
        SCOPED_TRACE(pictureBefore ? "after a picture" : "at the first showing");
        key_->Put(KeyContents{{DwordValue("Set", 1), DwordValue("Pic", 0)}});
        errorBoxes_.clear();
        Reward().SetPictureSource([&](std::int32_t number) {
            return pictureBefore && number == 1 ? first : undecodable;
        });
        const HWND frame = Reward().Control(layout::reward::kPicture);
        Pixels shownBefore;
        if (pictureBefore) {
            WinTheGame();
            ASSERT_TRUE(errorBoxes_.empty());
            shownBefore = ScreenPixels(frame, RECT{0, 0, 657, 505});
            Click(RewardControl(layout::reward::kBack));
            Click(Board().Control(layout::board::kNewGame));
        }
        const std::span<const std::byte> savedBefore = Reward().PictureBytes();

        WinTheGame();
        ASSERT_EQ(errorBoxes_.size(), 1U);
        EXPECT_EQ(errorBoxes_[0].rfind("Zenthoria: JPEG error #", 0), 0U) << errorBoxes_[0];
        EXPECT_TRUE(IsWindowVisible(Reward().Handle()));
        EXPECT_EQ(Reward().PictureBytes().data(), savedBefore.data());
        if (pictureBefore) {
            Pump();
            EXPECT_EQ(ScreenPixels(frame, RECT{0, 0, 657, 505}), shownBefore);
        }

        const TemporaryCurrentFolder folder;
        Click(RewardControl(layout::reward::kSave));
        const std::string saved = FileBytes(folder.Path() / "img1.jpg");
        const std::string expected = pictureBefore ? Text(first) : "";
        EXPECT_TRUE(saved == expected)
            << saved.size() << " bytes saved, " << expected.size() << " expected";
        EXPECT_EQ(errorBoxes_.size(), 1U);
        Click(RewardControl(layout::reward::kBack));
        Click(Board().Control(layout::board::kNewGame));
    }
}

}  // namespace
}  // namespace zenthoria::ui::win32::testing
