#include "ui/lazy_jpeg_picture.h"

#include "assets/jpeg_decoder.h"
#include "ui/picture_image.h"

namespace zenthoria::ui {

LazyJpegPicture::LazyJpegPicture(std::span<const std::byte> jpeg)
    : decoding_(
          std::async(std::launch::async, [jpeg] { return ToImage(assets::DecodeJpeg(jpeg)); })) {}

// A window closed before its first paint still waits for its decoding, which owns nothing else.
LazyJpegPicture::~LazyJpegPicture() = default;

const QImage& LazyJpegPicture::Image() {
    if (decoding_.valid()) {
        image_ = decoding_.get();  // valid() is false from here on, also when this throws
    }
    return image_;
}

}  // namespace zenthoria::ui
