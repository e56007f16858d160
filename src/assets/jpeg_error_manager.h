// libjpeg's error and progress hooks, turned into something C++ code can survive.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h uses FILE and size_t without including their headers

#include <jpeglib.h>

namespace zenthoria::assets::detail {

// libjpeg reports a fatal error through a callback that must not return. This one jumps back to
// the setjmp() of the libjpeg call in progress; the caller then reads the message code and
// throws once it is out of libjpeg's frames. Warnings (corrupt or truncated data, which libjpeg
// patches over) are counted by libjpeg and otherwise ignored: the game keeps no log.
struct JpegErrorManager {
    jpeg_error_mgr fields;  // first, so that libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
};

// Stops decoding with JERR_BAD_SCAN_SCRIPT after more scans than any sensible picture has. A
// progressive file can repeat scans without end, and each one costs a pass over the whole
// picture, so without a limit a few kilobytes could keep the decoder busy for minutes. The
// limit shrinks for large pictures, so that scans times pixels stay within a budget.
struct JpegScanLimit {
    jpeg_progress_mgr fields;  // first, as above
    int maxScans;
};

// 500 scans of a 2-megapixel picture take about half a second; pictures of this game have 10.
inline constexpr int kMaxJpegScans = 500;
inline constexpr unsigned long long kJpegScanPixelBudget = 1ULL << 30;

// The number of scans allowed for a picture of that many pixels: kMaxJpegScans, or fewer when
// they would pass over more than kJpegScanPixelBudget pixels in all.
int ScanLimitFor(unsigned long long pixels);

// Fills `manager` with libjpeg's defaults and the overrides above; returns the pointer to store
// in jpeg_decompress_struct::err.
jpeg_error_mgr* InstallErrorManager(JpegErrorManager& manager);

// Prepares `limit`; returns the pointer to store in jpeg_decompress_struct::progress. Set
// maxScans again once the picture's size is known.
jpeg_progress_mgr* InstallScanLimit(JpegScanLimit& limit, int maxScans = kMaxJpegScans);

// Ends the libjpeg call in progress with `code`, as libjpeg's own ERREXIT1 does.
[[noreturn]] void FailDecoding(j_decompress_ptr info, int code, int parameter);

}  // namespace zenthoria::assets::detail
