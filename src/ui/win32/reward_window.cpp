#include "ui/win32/reward_window.h"

#include <filesystem>
#include <string>
#include <utility>

#include "assets/embedded_resources.h"
#include "assets/jpeg_decoder.h"
#include "settings/run_counters.h"
#include "ui/common/picture_file_saver.h"
#include "ui/layout/game_layouts.h"
#include "ui/win32/bitmaps.h"
#include "ui/win32/error_box.h"

namespace zenthoria::ui::win32 {
namespace {

namespace names = layout::reward;

SIZE SizeOf(const layout::Rect& place) {
    return {place.width, place.height};
}

std::span<const std::byte> EmbeddedRewardPicture(std::int32_t number) {
    return assets::EmbeddedBytes("JPEG", "IMG" + std::to_string(number));
}

}  // namespace

RewardWindow::RewardWindow(HWND board, settings::SettingsStore& settings)
    : board_(board), settings_(settings), pictureSource_(EmbeddedRewardPicture) {
    const layout::WindowLayout& windowLayout = layout::RewardWindowLayout();
    // Not clipping its controls: the background shows through the caption and the empty frame.
    Create("ZenthoriaReward", {windowLayout.clientSize.width, windowLayout.clientSize.height},
           board, false);
    controls_.emplace(Handle(), windowLayout);
}

RewardWindow::~RewardWindow() {
    Destroy();
}

void RewardWindow::Show() noexcept {
    try {
        ShowNextPicture();
    } catch (...) {
        // The window is shown all the same, with the picture it held before.
        ReportCurrentFailure();
    }
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
}

void RewardWindow::ShowNextPicture() {
    // The counter moves on first, so a picture that fails to load is skipped next time.
    const std::int32_t number = settings::AdvancePicCounter(settings_);
    const auto bytes = pictureSource_(number);
    const SIZE frameSize = SizeOf(layout::RewardWindowLayout().Control(names::kPicture).place);
    // Decoding at a reduced scale that still covers the frame saves most of the work. Nothing is
    // replaced before the decoding has succeeded: a picture that cannot be decoded leaves the
    // frame with the picture it held, and Save writes that one, the one the player sees.
    BitmapHandle framed =
        StretchedBitmap(assets::DecodeJpeg(bytes, frameSize.cx, frameSize.cy), frameSize);
    SetFramePicture(Control(names::kPicture), framed.get());
    framed_ = std::move(framed);
    picture_ = bytes;
}

void RewardWindow::SetPictureSource(PictureSource source) {
    pictureSource_ = source ? std::move(source) : PictureSource(EmbeddedRewardPicture);
}

LRESULT RewardWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (controls_) {
        if (const auto handled =
                controls_->HandleControlMessage(Handle(), message, wParam, lParam)) {
            return *handled;
        }
    }
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED && controls_) {
                const std::string_view control = controls_->NameOf(wParam);
                if (control == names::kBack) {
                    Back();
                } else if (control == names::kSave) {
                    Save();
                }
            }
            return 0;
        case WM_CLOSE:
            // Only Back leads back to the board: closing just hides the reward, and the board
            // stays disabled.
            ShowWindow(Handle(), SW_HIDE);
            return 0;
        default:
            break;
    }
    return Default(message, wParam, lParam);
}

void RewardWindow::Paint() {
    const PaintScope paint(Handle());
    if (!background_) {
        background_ =
            BitmapFromPicture(assets::DecodeJpeg(assets::EmbeddedBytes("PICTURE", "scrimg")));
    }
    DrawBitmap(paint.Context(), background_.get(), 0, 0);
}

void RewardWindow::Back() {
    EnableWindow(board_, TRUE);
    ShowWindow(Handle(), SW_HIDE);
}

void RewardWindow::Save() {
    if (!picture_.empty()) {
        SavePictureUnderFirstFreeName(std::filesystem::current_path(), picture_);
    }
}

}  // namespace zenthoria::ui::win32
