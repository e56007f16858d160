#include "ui/qt/board_pictures.h"

#include "assets/asset_error.h"
#include "assets/embedded_resources.h"
#include "ui/qt/rgb_bitmap.h"

namespace zenthoria::ui {
namespace {

QImage LoadTileStrip(std::span<const std::byte> bytes) {
    if (QImage fast = DecodeRgbBitmap(bytes); !fast.isNull()) {
        return fast;
    }
    QImage strip;
    if (!strip.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()), "BMP")) {
        throw assets::AssetError("The card pictures cannot be read");
    }
    // Cards are plain copies of strip pixels: keep them in the format the screen takes as is.
    return strip.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

BoardPictures::BoardPictures()
    : tileStrip_(
          [bytes = assets::EmbeddedBytes("PICTURE", "TileStrip")] { return LoadTileStrip(bytes); }),
      background_(assets::EmbeddedBytes("PICTURE", "ScreenImg")),
      sidePanel_(assets::EmbeddedBytes("PICTURE", "MenuImg")) {}

}  // namespace zenthoria::ui
