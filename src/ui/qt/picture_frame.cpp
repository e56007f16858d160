#include "ui/qt/picture_frame.h"

#include <QPainter>
#include <utility>

#include "assets/jpeg_decoder.h"
#include "ui/qt/picture_image.h"

namespace zenthoria::ui {

PictureFrame::PictureFrame(QWidget* parent) : QWidget(parent) {}

void PictureFrame::SetPicture(std::span<const std::byte> jpeg) {
    Frame(jpeg);
    update();
}

void PictureFrame::LetGoOfDecoded() {
    framed_ = QImage();
}

void PictureFrame::Frame(std::span<const std::byte> jpeg) {
    // Scaled for the screen's own pixels, which differ from the frame's size in Qt's logical ones
    // on a screen of high density.
    const qreal pixelRatio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * pixelRatio).toSize();
    // Decoding at a reduced scale that still covers the frame saves most of the work. Nothing
    // changes before it has succeeded.
    const QImage decoded = ToImage(assets::DecodeJpeg(jpeg, pixels.width(), pixels.height()));
    QImage framed = decoded.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    framed.setDevicePixelRatio(pixelRatio);
    framed_ = std::move(framed);
    jpeg_ = jpeg;
}

void PictureFrame::resizeEvent(QResizeEvent* /*event*/) {
    // A picture let go of is framed at its next paint, at whatever size the frame has then.
    if (!framed_.isNull()) {
        SetPicture(jpeg_);
    }
}

void PictureFrame::paintEvent(QPaintEvent* /*event*/) {
    if (framed_.isNull() && HasPicture()) {
        Frame(jpeg_);
    }
    if (!framed_.isNull()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(rect()), framed_);
    }
}

}  // namespace zenthoria::ui
