#pragma once

#include <cstdint>
#include <vector>

namespace zenthoria::assets {

// A decoded picture: rows top to bottom, one 0xffRRGGBB word a pixel, laid out as
// QImage::Format_RGB32 so a window can draw it without converting.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace zenthoria::assets
