#include "window_test_support.h"

#include <gtest/gtest.h>

#include "assets/embedded_resources.h"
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
    GdiFlush();
    const auto* words = static_cast<const std::uint32_t*>(bits);
    pixels.words.assign(words, words + static_cast<std::size_t>(pixels.width) *
                                           static_cast<std::size_t>(pixels.height));
    for (std::uint32_t& word : pixels.words) {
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

GameWindowsTest::GameWindowsTest() : key_(settings::testing::MakeGameKeyUnderTest()) {
    SetErrorBoxPresenter([this](const std::string& caption, const std::string& text) {
        errorBoxes_.push_back(caption + ": " + text);
    });
    windows_ =
        std::make_unique<GameWindows>(key_->Store(), [this](std::string_view name, bool wait) {
            cues_.push_back({std::string(name), wait});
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
    SetErrorBoxPresenter(nullptr);
}

void GameWindowsTest::Pump() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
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
    PressBoardAt({cell.left + core::kCardSize / 2, cell.top + core::kCardSize / 2});
}

void GameWindowsTest::Click(HWND button) {
    SendMessageA(button, BM_CLICK, 0, 0);
    Pump();
}

}  // namespace zenthoria::ui::win32::testing
