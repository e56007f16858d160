#pragma once

#include <windows.h>

#include <cstddef>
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
    // the board window is the one Back enables again. Drawn at the board window's scale.
    RewardWindow(HWND board, double boardScale, settings::SettingsStore& settings);
    ~RewardWindow() override;

    // Loads the next picture (failures reach the error box) and shows the window, active.
    void Show() noexcept;

    HWND Control(std::string_view name) const { return controls_->Find(name); }
    // The compressed bytes of the picture shown; empty before the first one.
    std::span<const std::byte> PictureBytes() const { return picture_; }

  protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Rescaled() override;

  private:
    void ShowNextPicture();
    // The picture shown, stretched to its frame at the window's scale.
    void FramePicture();
    void Paint();
    void Back();
    void Save();

    HWND board_;
    settings::SettingsStore& settings_;
    std::optional<LayoutControls> controls_;  // made once the window exists
    BitmapHandle background_;                 // decoded at the first paint
    BitmapHandle scaledBackground_;           // at the window's scale, when it is not 1
    std::span<const std::byte> picture_;
    BitmapHandle framed_;  // the picture stretched to its frame
};

}  // namespace zenthoria::ui::win32
