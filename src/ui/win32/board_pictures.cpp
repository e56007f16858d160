/*
 * Hands out the board's bitmaps as handles it keeps owning, decoding and stretching each one on
 * first request. Callers borrow them: a handle to a scaled copy must not be used after the scale
 * changes, because that drops the copies. The decoded pictures and the tile strip outlast such a
 * change.
 */
#include "ui/win32/board_pictures.h"

#include "assets/embedded_resources.h"
#include "assets/jpeg_decoder.h"
#include "core/card.h"
#include "ui/common/window_scale.h"
#include "ui/win32/bitmaps.h"

namespace zenthoria::ui::win32 {

BoardPictures::BoardPictures()
    : tileStrip_(BitmapFromBmpFile(assets::EmbeddedBytes("PICTURE", "TileStrip"))) {}

void BoardPictures::SetScale(double scale) {
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    scaledTiles_.clear();
    background_.scaled.reset();
    sidePanel_.scaled.reset();
}

HBITMAP BoardPictures::ScaledPicture(Picture& picture, const char* name,
                                     const layout::Rect& place) {
    if (!picture.decoded) {
        picture.decoded =
            BitmapFromPicture(assets::DecodeJpeg(assets::EmbeddedBytes("PICTURE", name)));
    }
    const layout::Rect scaled = Scaled(place, scale_);
    // Sizes are compared, not scales, so a scale that rounds to the same size needs no copy. At
    // 1.25 the 200 by 600 side panel gets one of 250 by 750.
    if (scaled.width == place.width && scaled.height == place.height) {
        return picture.decoded.get();
    }
    if (!picture.scaled) {
        picture.scaled = StretchedBitmap(picture.decoded.get(), {scaled.width, scaled.height});
    }
    return picture.scaled.get();
}

HBITMAP BoardPictures::Background() {
    return ScaledPicture(background_, "ScreenImg", kBackgroundPlace);
}

HBITMAP BoardPictures::SidePanel() {
    return ScaledPicture(sidePanel_, "MenuImg", kSidePanelPlace);
}

HBITMAP BoardPictures::Tiles(SIZE cell) {
    if (cell.cx == core::kCardSize && cell.cy == core::kCardSize) {
        return tileStrip_.get();
    }
    // A new size gets an empty slot here, filled through the reference below.
    BitmapHandle& slot = scaledTiles_[{cell.cx, cell.cy}];
    if (!slot) {
        slot = StretchedTiles(tileStrip_.get(), core::kCardSize, cell);
    }
    return slot.get();
}

}  // namespace zenthoria::ui::win32
