/*
 * Draws pictures and tiles at another size or pixel density through scaled copies that are kept
 * for reuse. Both Draw methods first try a plain unscaled copy; failing that, they rescale through
 * Smoothly when the kept copy does not match the request, and paint through DrawInto. The source
 * image is recognised by its cacheKey, so an altered image is scaled again.
 */
#include "ui/qt/scaled_picture.h"

#include <QPaintDevice>
#include <QPainter>

namespace zenthoria::ui {
namespace {

qreal PixelRatio(const QPainter& painter) {
    return painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
}

// The picture as it fills `size` logical pixels on a screen of that pixel ratio, scaled with
// filtering so that no detail is lost to dropped or doubled pixels.
QImage Smoothly(const QImage& picture, QSize size, qreal pixelRatio) {
    QImage scaled = picture.scaled((QSizeF(size) * pixelRatio).toSize(), Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation);
    // A 100 by 50 place at ratio 1.5 gets 150 by 75 pixels; with the ratio set, the result
    // measures 100 by 50 logical pixels again.
    scaled.setDevicePixelRatio(pixelRatio);
    return scaled;
}

void DrawInto(QPainter& painter, const QRect& place, const QImage& scaled) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(place), scaled);
    painter.restore();
}

}  // namespace

void ScaledPicture::Draw(QPainter& painter, const QRect& place, const QImage& picture) {
    const qreal pixelRatio = PixelRatio(painter);
    if (place.size() == picture.size() && pixelRatio == 1.0) {
        painter.drawImage(place.topLeft(), picture);
        return;
    }
    if (scaled_.isNull() || source_ != picture.cacheKey() || size_ != place.size() ||
        pixelRatio_ != pixelRatio) {
        scaled_ = Smoothly(picture, place.size(), pixelRatio);
        source_ = picture.cacheKey();
        size_ = place.size();
        pixelRatio_ = pixelRatio;
    }
    DrawInto(painter, place, scaled_);
}

void ScaledTiles::Draw(QPainter& painter, const QRect& cell, const QImage& strip, int tile) {
    const qreal pixelRatio = PixelRatio(painter);
    const QRect source(edge_ * tile, 0, edge_, edge_);
    if (cell.size() == source.size() && pixelRatio == 1.0) {
        painter.drawImage(cell.topLeft(), strip, source);
        return;
    }
    // Cell size is not compared here because it is part of the map's key: a new size adds an
    // entry, while a new strip or ratio makes all entries stale.
    if (source_ != strip.cacheKey() || pixelRatio_ != pixelRatio) {
        tiles_.clear();
        source_ = strip.cacheKey();
        pixelRatio_ = pixelRatio;
    }
    QImage& scaled = tiles_[{tile, cell.width(), cell.height()}];
    if (scaled.isNull()) {
        // Cut out before scaling, so that filtering cannot blend in pixels of the neighbouring
        // tiles.
        scaled = Smoothly(strip.copy(source), cell.size(), pixelRatio);
    }
    DrawInto(painter, cell, scaled);
}

}  // namespace zenthoria::ui
