#pragma once

#include <QImage>
#include <cstddef>
#include <functional>
#include <future>
#include <span>

namespace zenthoria::ui {

// A picture of a window's layout, kept decoded for the life of the window. Decoding starts at
// once on a worker thread, so that it overlaps whatever the program does meanwhile instead of
// delaying the first paint; the first draw waits for it if need be.
class DecodingPicture {
  public:
    // Decodes with `decode`, which throws when the picture cannot be read.
    explicit DecodingPicture(std::function<QImage()> decode);
    // Decodes an embedded JPEG, which lives as long as the program.
    explicit DecodingPicture(std::span<const std::byte> jpeg);
    ~DecodingPicture();
    DecodingPicture(const DecodingPicture&) = delete;
    DecodingPicture& operator=(const DecodingPicture&) = delete;

    // The decoded picture. The first call throws if it could not be decoded; after a failure it
    // stays empty, so that the error is reported once and not at every paint.
    const QImage& Image();

  private:
    std::future<QImage> decoding_;
    QImage image_;
};

}  // namespace zenthoria::ui
