#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "ui/win32/gdi_handles.h"
#include "ui/win32/layout_controls.h"
#include "ui/win32/native_window.h"

namespace zenthoria::settings {
class SettingsStore;
}

namespace zenthoria::ui::win32 {

// The reward window (Tgame2, "game2"): after every timely win it shows the next of the sixteen
// reward pictures, offers to save it, and leads back to the board.
class RewardWindow final : public NativeWindow {
  public:
    // Built hidden, owned by the board window so that it stays over it and off the taskbar;
    // the board window is the one Back enables again. Back lets go of its decoded pictures until
    // the next win.
    RewardWindow(const NativeWindow& board, settings::SettingsStore& settings);
    ~RewardWindow() override;

    // Brings the window in line with the board (failures reach the error box), loads the next
    // picture and shows the window, active.
    void Show() noexcept;
    // Takes the board's scale and lies over it, centred, as the board is now. The board calls it
    // whenever its own scale or place changes.
    void FollowBoard();

    HWND Control(std::string_view name) const { return controls_->Find(name); }
    // The compressed bytes of the picture shown, which Save writes; empty before the first one.
    std::span<const std::byte> PictureBytes() const { return picture_; }

    // Where picture n's compressed bytes come from: the executable's resource "IMG<n>" of type
    // "JPEG" unless given another source (tests hand in bytes of their own). None: the resources.
    using PictureSource = std::function<std::span<const std::byte>(std::int32_t number)>;
    void SetPictureSource(PictureSource source);

  protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Rescaled() override;

  private:
    void ShowNextPicture();
    // Frames the picture held before, let go of at Back, when no new one took its place.
    void FrameHeldPicture();
    void LetGoOfPictures();
    // A picture stretched to its frame at the window's scale; throws when it cannot be decoded.
    BitmapHandle FramedPicture(std::span<const std::byte> bytes) const;
    void Paint();
    void Back();
    void Save();

    const NativeWindow& board_;
    settings::SettingsStore& settings_;
    std::optional<LayoutControls> controls_;  // made once the window exists
    BitmapHandle background_;                 // decoded at a showing's first paint
    BitmapHandle scaledBackground_;           // at the window's scale, when it is not 1
    PictureSource pictureSource_;
    std::span<const std::byte> picture_;
    BitmapHandle framed_;  // picture_ stretched to its frame
};

}  // namespace zenthoria::ui::win32
