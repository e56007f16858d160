/*
 * Sends libjpeg's fatal errors back to the caller by longjmp and stops decoding once a picture has
 * too many scans. libjpeg calls the hooks with only its own structs, so they cast those back to
 * the larger types that hold the jump buffer and the limit. The caller must have run setjmp() on
 * `jump` before a libjpeg call can fail.
 */
#include "assets/jpeg_error_manager.h"

#include <jerror.h>

#include <algorithm>

namespace zenthoria::assets::detail {
namespace {

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

void StaySilent(j_common_ptr /*info*/) {}

void CheckScanCount(j_common_ptr info) {
    if (!info->is_decompressor) {
        return;
    }
    const auto* limit = reinterpret_cast<const JpegScanLimit*>(info->progress);
    const auto decompress = reinterpret_cast<j_decompress_ptr>(info);
    // The limit itself is still allowed: with maxScans 500, scan 500 passes and scan 501 fails.
    if (decompress->input_scan_number > limit->maxScans) {
        FailDecoding(decompress, JERR_BAD_SCAN_SCRIPT, decompress->input_scan_number);
    }
}

}  // namespace

jpeg_error_mgr* InstallErrorManager(JpegErrorManager& manager) {
    // jpeg_std_error fills in every handler, so the overrides have to come after it.
    jpeg_error_mgr* fields = jpeg_std_error(&manager.fields);
    fields->error_exit = JumpBack;
    fields->output_message = StaySilent;
    return fields;
}

int ScanLimitFor(unsigned long long pixels) {
    if (pixels == 0) {
        return kMaxJpegScans;
    }
    // 2^24 pixels allow 2^30 / 2^24 = 64 scans; the cap of 500 also keeps the result within int.
    return static_cast<int>(
        std::min(static_cast<unsigned long long>(kMaxJpegScans), kJpegScanPixelBudget / pixels));
}

jpeg_progress_mgr* InstallScanLimit(JpegScanLimit& limit, int maxScans) {
    limit.fields = {};
    limit.fields.progress_monitor = CheckScanCount;
    limit.maxScans = maxScans;
    return &limit.fields;
}

void FailDecoding(j_decompress_ptr info, int code, int parameter) {
    info->err->msg_code = code;
    info->err->msg_parm.i[0] = parameter;
    JumpBack(reinterpret_cast<j_common_ptr>(info));
}

}  // namespace zenthoria::assets::detail
