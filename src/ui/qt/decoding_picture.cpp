#include "ui/qt/decoding_picture.h"

#include <utility>

#include "assets/jpeg_decoder.h"
#include "ui/qt/picture_image.h"

namespace zenthoria::ui {

DecodingPicture::DecodingPicture(std::function<QImage()> decode)
    : decoding_(std::async(std::launch::async, std::move(decode))) {}

DecodingPicture::DecodingPicture(std::span<const std::byte> jpeg)
    : DecodingPicture([jpeg] { return ToImage(assets::DecodeJpeg(jpeg)); }) {}

// A window closed before its first paint still waits for its decoding, which owns nothing else.
DecodingPicture::~DecodingPicture() = default;

const QImage& DecodingPicture::Image() {
    if (decoding_.valid()) {
        image_ = decoding_.get();  // valid() is false from here on, also when this throws
    }
    return image_;
}

}  // namespace zenthoria::ui
