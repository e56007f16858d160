#pragma once

#include <QImage>
#include <cstddef>
#include <future>
#include <span>

namespace zenthoria::ui {

// A JPEG picture of a window's layout: found when the window is built and kept decoded for the
// life of the window. Decoding starts at once on a worker thread, so that it overlaps building
// the windows instead of delaying the first paint; the first draw waits for it if need be.
class LazyJpegPicture {
  public:
    explicit LazyJpegPicture(std::span<const std::byte> jpeg);
    ~LazyJpegPicture();
    LazyJpegPicture(const LazyJpegPicture&) = delete;
    LazyJpegPicture& operator=(const LazyJpegPicture&) = delete;

    // The decoded picture. The first call throws if it could not be decoded; after a failure it
    // stays empty, so that the error is reported once and not at every paint.
    const QImage& Image();

  private:
    std::future<QImage> decoding_;
    QImage image_;
};

}  // namespace zenthoria::ui
