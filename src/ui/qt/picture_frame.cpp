#include "ui/qt/picture_frame.h"

#include <QPainter>

#include "assets/jpeg_decoder.h"
#include "ui/qt/picture_image.h"

namespace zenthoria::ui {

PictureFrame::PictureFrame(QWidget* parent) : QWidget(parent) {}

void PictureFrame::SetPicture(std::span<const std::byte> jpeg) {
    jpeg_ = jpeg;
    framed_ = QImage();
    tried_ = false;
    update();
}

const QImage& PictureFrame::FramedImage() {
    if (!tried_ && HasPicture()) {
        tried_ = true;  // a picture that fails to decode is reported once, not at every paint
        // Decoding at a reduced scale that still covers the frame saves most of the work.
        const QImage decoded = ToImage(assets::DecodeJpeg(jpeg_, width(), height()));
        framed_ = decoded.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return framed_;
}

void PictureFrame::paintEvent(QPaintEvent* /*event*/) {
    const QImage& image = FramedImage();
    if (!image.isNull()) {
        QPainter(this).drawImage(QPoint(0, 0), image);
    }
}

}  // namespace zenthoria::ui
