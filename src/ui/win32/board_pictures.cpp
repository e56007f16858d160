#include "ui/win32/board_pictures.h"

#include "assets/embedded_resources.h"
#include "assets/jpeg_decoder.h"
#include "ui/win32/bitmaps.h"

namespace zenthoria::ui::win32 {
namespace {

HBITMAP DecodedOnce(BitmapHandle& slot, const char* name) {
    if (!slot) {
        slot = BitmapFromPicture(assets::DecodeJpeg(assets::EmbeddedBytes("PICTURE", name)));
    }
    return slot.get();
}

}  // namespace

BoardPictures::BoardPictures()
    : tileStrip_(BitmapFromBmpFile(assets::EmbeddedBytes("PICTURE", "TileStrip"))) {}

HBITMAP BoardPictures::Background() {
    return DecodedOnce(background_, "ScreenImg");
}

HBITMAP BoardPictures::SidePanel() {
    return DecodedOnce(sidePanel_, "MenuImg");
}

}  // namespace zenthoria::ui::win32
