#pragma once

#include <QImage>

#include "ui/qt/decoding_picture.h"

namespace zenthoria::ui {

// The board window's three pictures: the tile strip (tile 0 the card back, 1..50 the faces),
// the background and the side-panel picture, decoded on worker threads from the moment they are
// made, while the board window builds its controls.
class BoardPictures {
  public:
    // Finds all three among the embedded assets; throws AssetError when one is missing. A picture
    // that cannot be decoded throws when it is first asked for.
    BoardPictures();

    const QImage& TileStrip() { return tileStrip_.Image(); }
    const QImage& Background() { return background_.Image(); }
    const QImage& SidePanel() { return sidePanel_.Image(); }

  private:
    DecodingPicture tileStrip_;
    DecodingPicture background_;
    DecodingPicture sidePanel_;
};

}  // namespace zenthoria::ui
