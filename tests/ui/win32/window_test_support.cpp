/*
 * Reads window and bitmap pixels into comparable arrays and drives the game's real windows with
 * messages, so tests can act like a player and look at the result. Screen areas and embedded tiles
 * both pass through ReadPixels, which puts them in one format that can be compared directly. The
 * fixture replaces the error box and cue outputs with recorders, builds the windows, then pumps
 * the queue. Presses are posted and take effect only when Pump dispatches them on the same thread.
 */
#include "window_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "assets/embedded_resources.h"
#include "ui/common/window_scale.h"
#include "ui/win32/bitmaps.h"
#include "ui/win32/error_box.h"

namespace zenthoria::ui::win32::testing {

Pixels ReadPixels(HDC source, RECT area) {
    Pixels pixels;
    pixels.width = area.right - area.left;
    pixels.height = area.bottom - area.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = pixels.width;
    // A negative height makes the bitmap top-down, so the first word in memory is the top left
    // pixel.
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const BitmapHandle copy(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    {
        const BitmapSurface target(copy.get());
        BitBlt(target.Context(), 0, 0, pixels.width, pixels.height, source, area.left, area.top,
               SRCCOPY);
    }
    // GDI may batch drawing calls, so the copy has to be flushed before its memory is read
    // directly.
    GdiFlush();
    const auto* words = static_cast<const std::uint32_t*>(bits);
    // At 32 bits a pixel the rows have no padding, so width times height words cover the whole
    // image.
    pixels.words.assign(words, words + static_cast<std::size_t>(pixels.width) *
                                           static_cast<std::size_t>(pixels.height));
    for (std::uint32_t& word : pixels.words) {
        // The top byte carries no colour in this format; clearing it lets equality compare colours
        // alone.
        word &= 0xffffffU;
    }
    return pixels;
}

Pixels ScreenPixels(HWND window, RECT area) {
    const WindowSurface surface(window);
    return ReadPixels(surface.Context(), area);
}

Pixels StripTile(int tile) {
    const BitmapHandle strip = BitmapFromBmpFile(assets::EmbeddedBytes("PICTURE", "TileStrip"));
    const BitmapSurface source(strip.get());
    return ReadPixels(source.Context(), RECT{tile * core::kCardSize, 0,
                                             (tile + 1) * core::kCardSize, core::kCardSize});
}

void AnnounceDisplayChange(std::initializer_list<HWND> windows, const layout::Rect& desktop) {
    for (const HWND window : windows) {
        // The first parameter is the colour depth in bits; the second packs width in the low word
        // and height in the high word. Being sent, not posted, it is handled before the next
        // window is told.
        SendMessageA(window, WM_DISPLAYCHANGE, 32, MAKELPARAM(desktop.width, desktop.height));
    }
}

TemporaryCurrentFolder::TemporaryCurrentFolder(const std::wstring& nameTail)
    : previous_(std::filesystem::current_path()) {
    folder_ = std::filesystem::temp_directory_path() /
              (L"zenthoria-save-" + std::to_wstring(GetCurrentProcessId()) + nameTail);
    // The same process with the same tail gets the same name again, so leftovers are cleared
    // first.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
}

TemporaryCurrentFolder::~TemporaryCurrentFolder() {
    // Windows won't remove a process's current folder, so step out before deleting.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(std::filesystem::exists(path)
                          ? static_cast<std::size_t>(std::filesystem::file_size(path))
                          : 0,
                      '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

GameWindowsTest::GameWindowsTest() : key_(settings::testing::MakeGameKeyUnderTest()) {
    // Set before the windows are built, so that an error box raised during their construction is
    // recorded too.
    SetErrorBoxPresenter([this](const std::string& caption, const std::string& text) {
        errorBoxes_.push_back(caption + ": " + text);
    });
    windows_ =
        std::make_unique<GameWindows>(key_->Store(), [this](std::string_view name, bool wait) {
            cues_.push_back({std::string(name), wait});
            // Looked up at each cue, so a test can set it after construction; the cue is already
            // recorded when it runs.
            if (onCue_) {
                onCue_(cues_.back());
            }
        });
    windows_->Show(SW_SHOWNORMAL);
    Pump();
}

GameWindowsTest::~GameWindowsTest() {
    windows_.reset();
    // The closing posted the end of the message loop: it must not reach the next case.
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
    }
    // The presenter captures this fixture, so it must not outlive it.
    SetErrorBoxPresenter(nullptr);
}

void GameWindowsTest::Pump() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        // Skipping the quit message rather than stopping lets the messages behind it still be
        // handled.
        if (message.message == WM_QUIT) {
            continue;
        }
        windows_->Dispatch(message);
    }
}

void GameWindowsTest::PressBoardAt(POINT point) {
    const LPARAM where = MAKELPARAM(point.x, point.y);
    PostMessageA(Board().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageA(Board().Handle(), WM_LBUTTONUP, 0, where);
    Pump();
}

RECT GameWindowsTest::CardCell(std::int32_t card) {
    const core::CardPoint corner = State().cardCorners[card];
    return {corner.x, corner.y, corner.x + core::kCardSize, corner.y + core::kCardSize};
}

void GameWindowsTest::PressCard(std::int32_t card) {
    const RECT cell = CardCell(card);
    // The cell is in layout pixels; the press, in the window's.
    const double scale = Board().Scale();
    PressBoardAt({Scaled(cell.left + core::kCardSize / 2, scale),
                  Scaled(cell.top + core::kCardSize / 2, scale)});
}

// Groups card numbers, which start at 1, by value before pressing anything. Values 7, 9, 7, 9 give
// 7: {1, 3} and 9: {2, 4}, so the presses go 1, 3, 2, 4. A value held by a single card makes at(1)
// throw.
void GameWindowsTest::WinTheGame() {
    std::map<std::int32_t, std::vector<std::int32_t>> pairs;
    for (std::int32_t card = 1; card <= State().cardCount; ++card) {
        pairs[State().cards[card].value].push_back(card);
    }
    for (const auto& [value, cards] : pairs) {
        PressCard(cards.at(0));
        PressCard(cards.at(1));
    }
}

void GameWindowsTest::Click(HWND button) {
    // The button handles the click before this returns; Pump then deals with whatever it left in
    // the queue, such as repaints.
    SendMessageA(button, BM_CLICK, 0, 0);
    Pump();
}

}  // namespace zenthoria::ui::win32::testing
