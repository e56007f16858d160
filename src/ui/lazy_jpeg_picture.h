#pragma once

#include <QImage>
#include <cstddef>
#include <span>

namespace zenthoria::ui {

// A JPEG picture of a window's layout: found when the window is built, decoded on its first
// draw and then kept for the life of the window.
class LazyJpegPicture {
  public:
    explicit LazyJpegPicture(std::span<const std::byte> jpeg) : jpeg_(jpeg) {}

    // The decoded picture. The first call decodes it and throws if it cannot; after a failure it
    // stays empty, so that the error is reported once and not at every paint.
    const QImage& Image();

  private:
    std::span<const std::byte> jpeg_;
    QImage image_;
    bool tried_ = false;
};

}  // namespace zenthoria::ui
