// Picture loading as the windows do it. Targets: each reward picture decoded for the reward
// window's 657 x 505 frame in under 50 ms, the 1600 x 1200 progressive one included; the board
// window's three pictures (card strip, background, side panel) in under 20 ms together.
#include <benchmark/benchmark.h>

#include <QImage>
#include <string>

#include "assets/embedded_resources.h"
#include "assets/jpeg_decoder.h"

namespace zenthoria::assets {
namespace {

constexpr int kFrameWidth = 657;
constexpr int kFrameHeight = 505;

void BM_DecodeRewardPictureForFrame(benchmark::State& state) {
    const std::string name = "IMG" + std::to_string(state.range(0));
    const auto jpeg = EmbeddedBytes("JPEG", name);
    for (auto _ : state) {
        DecodedPicture picture = DecodeJpeg(jpeg, kFrameWidth, kFrameHeight);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    state.SetLabel(name);
}
BENCHMARK(BM_DecodeRewardPictureForFrame)->DenseRange(1, 16)->Unit(benchmark::kMillisecond);

// For comparison: the largest picture at full size, as a frame of 1600 x 1200 would need it.
void BM_DecodeLargestRewardPictureFullSize(benchmark::State& state) {
    const auto jpeg = EmbeddedBytes("JPEG", "IMG13");
    for (auto _ : state) {
        DecodedPicture picture = DecodeJpeg(jpeg);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(BM_DecodeLargestRewardPictureFullSize)->Unit(benchmark::kMillisecond);

QImage LoadTileStrip() {
    const auto bytes = EmbeddedBytes("PICTURE", "TileStrip");
    QImage strip;
    strip.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                       "BMP");
    return strip.convertToFormat(QImage::Format_RGB32);
}

void BM_LoadTileStrip(benchmark::State& state) {
    for (auto _ : state) {
        const QImage strip = LoadTileStrip();
        benchmark::DoNotOptimize(strip.constBits());
    }
}
BENCHMARK(BM_LoadTileStrip)->Unit(benchmark::kMillisecond);

void BM_DecodeBackground(benchmark::State& state, const char* name) {
    const auto jpeg = EmbeddedBytes("PICTURE", name);
    for (auto _ : state) {
        DecodedPicture picture = DecodeJpeg(jpeg);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK_CAPTURE(BM_DecodeBackground, ScreenImg, "ScreenImg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeBackground, MenuImg, "MenuImg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeBackground, scrimg, "scrimg")->Unit(benchmark::kMillisecond);

// What the board window loads before its first paint.
void BM_LoadBoardPictures(benchmark::State& state) {
    for (auto _ : state) {
        const QImage strip = LoadTileStrip();
        DecodedPicture background = DecodeJpeg(EmbeddedBytes("PICTURE", "ScreenImg"));
        DecodedPicture sidePanel = DecodeJpeg(EmbeddedBytes("PICTURE", "MenuImg"));
        benchmark::DoNotOptimize(strip.constBits());
        benchmark::DoNotOptimize(background.pixels.data());
        benchmark::DoNotOptimize(sidePanel.pixels.data());
    }
}
BENCHMARK(BM_LoadBoardPictures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zenthoria::assets
