#include "ui/win32/reward_window.h"

#include <filesystem>
#include <string>
#include <utility>

#include "assets/embedded_resources.h"
#include "assets/jpeg_decoder.h"
#include "settings/run_counters.h"
#include "ui/common/picture_file_saver.h"
#include "ui/common/window_scale.h"
#include "ui/layout/game_layouts.h"
#include "ui/win32/bitmaps.h"
#include "ui/win32/error_box.h"

namespace zenthoria::ui::win32 {
namespace {

namespace names = layout::reward;

// The size of a place of the layout at this scale.
SIZE ScaledSize(const layout::Rect& place, double scale) {
    const layout::Rect scaled = Scaled(place, scale);
    return {scaled.width, scaled.height};
}

std::span<const std::byte> EmbeddedRewardPicture(std::int32_t number) {
    return assets::EmbeddedBytes("JPEG", "IMG" + std::to_string(number));
}

}  // namespace

RewardWindow::RewardWindow(const NativeWindow& board, settings::SettingsStore& settings)
    : board_(board), settings_(settings), pictureSource_(EmbeddedRewardPicture) {
    const layout::WindowLayout& windowLayout = layout::RewardWindowLayout();
    // Not clipping its controls: the background shows through the caption and the empty frame.
    Create("ZenthoriaReward", PlaceWindowOver(windowLayout.clientSize, board.Placement()),
           board.Handle(), false);
    controls_.emplace(Handle(), windowLayout, Scale());
}

RewardWindow::~RewardWindow() {
    Destroy();
}

void RewardWindow::Show() noexcept {
    try {
        // First, so that the picture is decoded at the scale it is shown at.
        FollowBoard();
    } catch (...) {
        ReportCurrentFailure();
    }
    try {
        ShowNextPicture();
    } catch (...) {
        // The window is shown all the same, with the picture it held before.
        ReportCurrentFailure();
    }
    try {
        FrameHeldPicture();
    } catch (...) {
        ReportCurrentFailure();
    }
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
}

void RewardWindow::FollowBoard() {
    Place(PlaceWindowOver(layout::RewardWindowLayout().clientSize, board_.Placement()));
}

void RewardWindow::ShowNextPicture() {
    // The counter moves on first, so a picture that fails to load is skipped next time.
    const std::int32_t number = settings::AdvancePicCounter(settings_);
    const auto bytes = pictureSource_(number);
    // Nothing is replaced before the decoding has succeeded: a picture that cannot be decoded
    // leaves the frame with the picture it held, and Save writes that one, the one the player
    // sees.
    BitmapHandle framed = FramedPicture(bytes);
    SetFramePicture(Control(names::kPicture), framed.get());
    framed_ = std::move(framed);
    picture_ = bytes;
}

void RewardWindow::FrameHeldPicture() {
    if (!framed_ && !picture_.empty()) {
        BitmapHandle framed = FramedPicture(picture_);
        SetFramePicture(Control(names::kPicture), framed.get());
        framed_ = std::move(framed);
    }
}

void RewardWindow::LetGoOfPictures() {
    // A hidden reward window shows nothing until the next timely win, which may never come: the
    // decoded pictures, 3.7 MB at scale 1, go back to the system meanwhile, and the next showing
    // decodes them again in about a millisecond. The picture's bytes stay, for a next picture
    // that cannot be decoded.
    SetFramePicture(Control(names::kPicture), nullptr);
    framed_.reset();
    background_.reset();
    scaledBackground_.reset();
}

void RewardWindow::SetPictureSource(PictureSource source) {
    pictureSource_ = source ? std::move(source) : PictureSource(EmbeddedRewardPicture);
}

BitmapHandle RewardWindow::FramedPicture(std::span<const std::byte> bytes) const {
    const SIZE frameSize =
        ScaledSize(layout::RewardWindowLayout().Control(names::kPicture).place, Scale());
    // Decoding at a reduced scale that still covers the frame saves most of the work.
    return StretchedBitmap(assets::DecodeJpeg(bytes, frameSize.cx, frameSize.cy), frameSize);
}

void RewardWindow::Rescaled() {
    scaledBackground_.reset();
    if (controls_) {
        controls_->Rescale(Scale());
    }
    // A picture let go of is framed at the next showing, at the scale of then.
    if (framed_) {
        BitmapHandle framed = FramedPicture(picture_);
        SetFramePicture(Control(names::kPicture), framed.get());
        framed_ = std::move(framed);
    }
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
        case WM_DPICHANGED:
            // The reward keeps the board's scale, whatever its own monitor's density: the board
            // follows the change and brings the reward in line.
            FollowBoard();
            return 0;
        case WM_CLOSE:
            // Only Back leads back to the board: closing just hides the reward, and the board
            // stays disabled.
            ShowWindow(Handle(), SW_HIDE);
            LetGoOfPictures();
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
    const SIZE original = BitmapSize(background_.get());
    const SIZE size = ScaledSize({0, 0, original.cx, original.cy}, Scale());
    HBITMAP drawn = background_.get();
    if (size.cx != original.cx || size.cy != original.cy) {
        if (!scaledBackground_) {
            scaledBackground_ = StretchedBitmap(background_.get(), size);
        }
        drawn = scaledBackground_.get();
    }
    DrawBitmap(paint.Context(), drawn, 0, 0);
}

void RewardWindow::Back() {
    EnableWindow(board_.Handle(), TRUE);
    ShowWindow(Handle(), SW_HIDE);
    LetGoOfPictures();
}

void RewardWindow::Save() {
    if (!picture_.empty()) {
        SavePictureUnderFirstFreeName(std::filesystem::current_path(), picture_);
    }
}

}  // namespace zenthoria::ui::win32
