#pragma once

#include <cstddef>
#include <span>

#include "assets/decoded_picture.h"

namespace zenthoria::assets {

// Decodes a baseline or progressive JPEG held in memory. When the picture will be shown at most
// at minWidth x minHeight, it may be decoded at a reduced scale that still covers that size (the
// decoder's own cheap scales: M/8 with libjpeg-turbo, 1/2, 1/4 and 1/8 with WIC); 0 x 0 decodes
// at full size.
// Throws AssetError("JPEG error #N"), N being libjpeg's message code, on data it cannot decode.
DecodedPicture DecodeJpeg(std::span<const std::byte> data, int minWidth = 0, int minHeight = 0);

}  // namespace zenthoria::assets
