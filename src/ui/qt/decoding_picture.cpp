#include "ui/qt/decoding_picture.h"

#include <utility>

#include "assets/jpeg_decoder.h"
#include "ui/qt/picture_image.h"

namespace zenthoria::ui {

DecodingPicture::DecodingPicture(std::function<QImage()> decode)
    : decode_(std::move(decode)), decoding_(std::async(std::launch::async, decode_)) {}

DecodingPicture::DecodingPicture(std::span<const std::byte> jpeg)
    : DecodingPicture([jpeg] { return ToImage(assets::DecodeJpeg(jpeg)); }) {}

// A window closed before its first paint still waits for its decoding, which owns nothing else.
DecodingPicture::~DecodingPicture() = default;

const QImage& DecodingPicture::Image() {
    if (decoding_.valid()) {
        image_ = decoding_.get();  // valid() is false from here on, also when this throws
    } else if (released_) {
        released_ = false;  // a failure now is reported once, as the first one was
        image_ = decode_();
    }
    return image_;
}

void DecodingPicture::Release() {
    if (decoding_.valid() || image_.isNull()) {
        return;  // still decoding, or failed: nothing to free, or an error still to report
    }
    image_ = QImage();
    released_ = true;
}

}  // namespace zenthoria::ui
