#include "assets/jpeg_decoder.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <string>
#include <vector>

#include <jerror.h>

#include "assets/asset_error.h"
#include "assets/jpeg_error_manager.h"

namespace zenthoria::assets {
namespace {

using detail::InstallErrorManager;
using detail::InstallScanLimit;
using detail::JpegErrorManager;
using detail::JpegScanLimit;

// One 0xffRRGGBB word a pixel: bytes B, G, R, A in memory on a little-endian machine. The alpha
// layouts make libjpeg-turbo write 0xff into the fourth byte; with the X layouts it is undefined.
constexpr J_COLOR_SPACE kPixelWordLayout =
    std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
constexpr int kBytesPerPixel = 4;

// Checked before anything is allocated for the picture. The game's largest picture is 1600 x
// 1200; these bounds leave room for far larger ones but keep a forged header from asking for
// hundreds of megabytes, and seconds of work for each scan.
constexpr JDIMENSION kMaxSide = 8192;
constexpr unsigned long long kMaxPixels = 16ULL * 1024 * 1024;

// One libjpeg decompressor. Destroying it frees everything libjpeg allocated, also after an
// error, and also when creating it failed half-way (libjpeg tolerates destroying a zeroed one).
struct Decompressor {
    Decompressor() { info.err = InstallErrorManager(errors); }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    JpegErrorManager errors{};
    JpegScanLimit scanLimit{};
    jpeg_decompress_struct info{};
};

[[noreturn]] void ThrowDecoderError(const Decompressor& decompressor) {
    throw AssetError("JPEG error #" + std::to_string(decompressor.errors.fields.msg_code));
}

unsigned long long PixelCount(j_decompress_ptr info) {
    return static_cast<unsigned long long>(info->image_width) * info->image_height;
}

void RefuseAbsurdSize(j_decompress_ptr info) {
    if (info->image_width > kMaxSide || info->image_height > kMaxSide ||
        PixelCount(info) > kMaxPixels) {
        detail::FailDecoding(info, JERR_IMAGE_TOO_BIG, static_cast<int>(kMaxSide));
    }
}

bool Covers(j_decompress_ptr info, int minWidth, int minHeight) {
    return static_cast<long long>(info->output_width) >= minWidth &&
           static_cast<long long>(info->output_height) >= minHeight;
}

// The smallest of libjpeg-turbo's scales M/8 (M = 1 to 8) whose output still covers the
// requested size: it scales in the inverse DCT, so the picture is decoded straight to about the
// size it is shown at, and the largest buffer shrinks with it (IMG1 for a 657 x 505 frame:
// 768 x 576 at 6/8 instead of 1024 x 768).
void ChooseScale(j_decompress_ptr info, int minWidth, int minHeight) {
    info->scale_num = 8;
    info->scale_denom = 8;
    if (minWidth <= 0 && minHeight <= 0) {
        return;
    }
    for (unsigned eighths = 1; eighths < 8; ++eighths) {
        info->scale_num = eighths;
        jpeg_calc_output_dimensions(info);
        if (Covers(info, minWidth, minHeight)) {
            return;
        }
    }
    info->scale_num = 8;
}

// The two phases below run libjpeg under setjmp(). Nothing in them has a destructor, so the
// longjmp() out of a libjpeg error skips no clean-up; they return false after an error, whose
// code the error manager holds. Their parameters are never changed, so setjmp() clobbers none.

bool StartDecoding(Decompressor& decompressor, std::span<const std::byte> data, int minWidth,
                   int minHeight) {
    if (setjmp(decompressor.errors.jump) != 0) {
        return false;
    }
    jpeg_decompress_struct* info = &decompressor.info;
    jpeg_CreateDecompress(info, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    info->progress = InstallScanLimit(decompressor.scanLimit);
    // Fails with JERR_INPUT_EMPTY on no data.
    jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    jpeg_read_header(info, TRUE);
    RefuseAbsurdSize(info);
    decompressor.scanLimit.maxScans = detail::ScanLimitFor(PixelCount(info));
    // Grey pictures are widened to grey RGB; CMYK and YCCK fail with JERR_CONVERSION_NOTIMPL.
    info->out_color_space = kPixelWordLayout;
    ChooseScale(info, minWidth, minHeight);
    jpeg_start_decompress(info);
    return true;
}

// Data that ends early, or is corrupt after the header, is only a warning to libjpeg: it fills
// in what is missing and the picture shows as far as it goes, which beats showing nothing.
bool ReadRows(Decompressor& decompressor, JSAMPARRAY rows) {
    if (setjmp(decompressor.errors.jump) != 0) {
        return false;
    }
    jpeg_decompress_struct* info = &decompressor.info;
    while (info->output_scanline < info->output_height) {
        const JDIMENSION read = jpeg_read_scanlines(info, rows + info->output_scanline,
                                                    info->output_height - info->output_scanline);
        if (read == 0) {
            break;  // only a suspending data source returns nothing; never spin on it
        }
    }
    return true;
}

}  // namespace

DecodedPicture DecodeJpeg(std::span<const std::byte> data, int minWidth, int minHeight) {
    Decompressor decompressor;
    if (!StartDecoding(decompressor, data, minWidth, minHeight)) {
        ThrowDecoderError(decompressor);
    }
    const jpeg_decompress_struct& info = decompressor.info;
    if (info.output_components != kBytesPerPixel) {
        throw AssetError("JPEG error #" + std::to_string(JERR_CONVERSION_NOTIMPL));
    }

    DecodedPicture picture;
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    const auto width = static_cast<std::size_t>(info.output_width);
    const auto height = static_cast<std::size_t>(info.output_height);
    picture.pixels.resize(width * height);
    std::vector<JSAMPROW> rows(height);
    for (std::size_t y = 0; y < height; ++y) {
        rows[y] = reinterpret_cast<JSAMPROW>(picture.pixels.data() + y * width);
    }
    if (!ReadRows(decompressor, rows.data())) {
        ThrowDecoderError(decompressor);
    }
    // The buffer was not cleared: rows that were not read (never with a memory source) are
    // black, never whatever the memory held.
    const auto readRows = static_cast<std::size_t>(info.output_scanline);
    std::fill(picture.pixels.begin() + static_cast<std::ptrdiff_t>(readRows * width),
              picture.pixels.end(), 0U);
    return picture;
}

}  // namespace zenthoria::assets
