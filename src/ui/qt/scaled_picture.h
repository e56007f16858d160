#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <map>
#include <tuple>

class QPainter;

namespace zenthoria::ui {

// A picture drawn into a place of another size than its own, as on a screen too small for the
// layout or one of another density: smoothly scaled once, at the screen's own resolution, and kept
// while the place and the screen stay the same. Drawn into a place of its own size on a screen of
// plain density, the picture is copied as it is.
class ScaledPicture {
  public:
    // Draws `picture` so that it fills `place`, in the painter's logical pixels.
    void Draw(QPainter& painter, const QRect& place, const QImage& picture);

  private:
    QImage scaled_;
    qint64 source_ = 0;  // the picture scaled_ was made from
    QSize size_;
    qreal pixelRatio_ = 0;
};

// The tiles of a strip of square tiles side by side, drawn into cells of other sizes. At a scale
// other than 1 neighbouring cells differ in size by a pixel, so each tile is kept at every size
// asked for.
class ScaledTiles {
  public:
    explicit ScaledTiles(int edge) : edge_(edge) {}

    // Draws tile `tile` of `strip` so that it fills `cell`, in the painter's logical pixels.
    void Draw(QPainter& painter, const QRect& cell, const QImage& strip, int tile);

  private:
    int edge_;
    qint64 source_ = 0;
    qreal pixelRatio_ = 0;
    std::map<std::tuple<int, int, int>, QImage> tiles_;  // (tile, width, height)
};

}  // namespace zenthoria::ui
