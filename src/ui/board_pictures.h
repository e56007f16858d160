#pragma once

#include <QImage>

#include "ui/lazy_jpeg_picture.h"

namespace zenthoria::ui {

// The board window's three pictures: the tile strip (tile 0 the card back, 1..50 the faces),
// the background and the side-panel picture.
class BoardPictures {
  public:
    // Finds all three among the embedded assets; throws AssetError when one is missing.
    BoardPictures();

    const QImage& TileStrip() const { return tileStrip_; }
    const QImage& Background() { return background_.Image(); }
    const QImage& SidePanel() { return sidePanel_.Image(); }

  private:
    QImage tileStrip_;
    LazyJpegPicture background_;
    LazyJpegPicture sidePanel_;
};

}  // namespace zenthoria::ui
