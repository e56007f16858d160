#pragma once

#include <windows.h>

#include <map>
#include <utility>

#include "ui/layout/window_layout.h"
#include "ui/win32/gdi_handles.h"

namespace zenthoria::ui::win32 {

// Where the two board pictures lie, in layout pixels.
inline constexpr layout::Rect kBackgroundPlace{0, 0, 880, 670};
inline constexpr layout::Rect kSidePanelPlace{660, 20, 200, 600};

// The board window's three pictures at the window's scale: the tile strip, read at once, and the
// two JPEG backgrounds, decoded at their first draw and kept for the life of the window. Each is
// smoothly scaled once for a scale and kept until the scale changes; at scale 1 the pictures are
// drawn as they are.
class BoardPictures {
  public:
    // Throws AssetError when the tile strip is missing or unreadable.
    BoardPictures();

    // The scaled copies made for another scale are let go.
    void SetScale(double scale);

    HBITMAP Background();  // drawn at kBackgroundPlace, scaled
    HBITMAP SidePanel();   // drawn at kSidePanelPlace, scaled
    // The strip with every tile at this cell size: tile t from x = t * cell.cx. Cells differ by a
    // pixel where the scale is not a whole number, so that the cells of the board still touch.
    HBITMAP Tiles(SIZE cell);

  private:
    struct Picture {
        BitmapHandle decoded;
        BitmapHandle scaled;  // empty at scale 1
    };
    HBITMAP ScaledPicture(Picture& picture, const char* name, const layout::Rect& place);

    double scale_ = 1.0;
    BitmapHandle tileStrip_;
    std::map<std::pair<int, int>, BitmapHandle> scaledTiles_;
    Picture background_;
    Picture sidePanel_;
};

}  // namespace zenthoria::ui::win32
