#pragma once

#include <windows.h>

#include "ui/win32/gdi_handles.h"

namespace zenthoria::ui::win32 {

// The board window's three pictures: the tile strip, read at once, and the two JPEG backgrounds,
// decoded at their first draw and kept for the life of the window.
class BoardPictures {
  public:
    // Throws AssetError when the tile strip is missing or unreadable.
    BoardPictures();

    HBITMAP TileStrip() const { return tileStrip_.get(); }
    HBITMAP Background();  // 880 x 670, drawn at (0, 0)
    HBITMAP SidePanel();   // 200 x 600, drawn at (660, 20)

  private:
    BitmapHandle tileStrip_;
    BitmapHandle background_;
    BitmapHandle sidePanel_;
};

}  // namespace zenthoria::ui::win32
