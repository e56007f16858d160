#pragma once

#include <QImage>
#include <cstddef>
#include <span>

namespace zenthoria::ui {

// Reads an uncompressed 24-bit Windows bitmap (as the tile strip is stored) straight into the
// screen's pixel format, several times faster than Qt's general bitmap reader. Any other bitmap,
// or a damaged one, gives a null image: the caller then asks Qt's reader.
QImage DecodeRgbBitmap(std::span<const std::byte> file);

}  // namespace zenthoria::ui
