#include "ui/qt/picture_image.h"

#include <utility>

namespace zenthoria::ui {
namespace {

void ReleasePixels(void* pixels) {
    delete static_cast<assets::PixelWords*>(pixels);
}

}  // namespace

QImage ToImage(assets::DecodedPicture picture) {
    if (picture.pixels.empty()) {
        return {};
    }
    auto* pixels = new assets::PixelWords(std::move(picture.pixels));
    // The buffer is never written through this image, so it can stay shared with the vector.
    const auto* bits = reinterpret_cast<const uchar*>(pixels->data());
    return QImage(bits, picture.width, picture.height, static_cast<qsizetype>(picture.width) * 4,
                  QImage::Format_RGB32, ReleasePixels, pixels);
}

}  // namespace zenthoria::ui
