// The reward pictures' decode times on Windows (or under Wine): each picture decoded for its
// 657 x 505 frame, then also stretched into it, as the reward window does when it shows one.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/embedded_resources.h"
#include "assets/jpeg_decoder.h"
#include "ui/win32/bitmaps.h"

namespace {

using Clock = std::chrono::steady_clock;
// Odd, so that the sorted times have a true middle: 7 / 2 = 3 picks the fourth, with three runs on
// either side.
constexpr int kRepeats = 7;
constexpr SIZE kFrame{657, 505};

// Runs the work kRepeats times, timing each run by itself, and returns the median, so that one
// slow run, such as a first one, doesn't shift the figure as it would an average.
template <typename Work>
double MedianMilliseconds(Work work) {
    std::vector<double> times;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        const auto started = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

}  // namespace

int main() {
    using namespace zenthoria;
    std::printf("%-6s %11s %14s %18s\n", "name", "size", "decode (ms)", "decode+stretch (ms)");
    for (int number = 1; number <= 16; ++number) {
        const std::string name = "IMG" + std::to_string(number);
        const auto bytes = assets::EmbeddedBytes("JPEG", name);
        // Decoded once at full size and outside the timing, only for the dimensions printed in the
        // size column.
        const assets::DecodedPicture full = assets::DecodeJpeg(bytes);
        const double decode =
            MedianMilliseconds([&] { (void)assets::DecodeJpeg(bytes, kFrame.cx, kFrame.cy); });
        // The picture is decoded again inside this timing, so the figure covers both steps; the
        // stretch alone is roughly this less the decode column.
        const double shown = MedianMilliseconds([&] {
            (void)ui::win32::StretchedBitmap(assets::DecodeJpeg(bytes, kFrame.cx, kFrame.cy),
                                             kFrame);
        });
        const std::string size = std::to_string(full.width) + "x" + std::to_string(full.height);
        std::printf("%-6s %11s %14.1f %18.1f\n", name.c_str(), size.c_str(), decode, shown);
    }
    return 0;
}
