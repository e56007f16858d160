// Putting each reward picture into the reward window's frame: finding it among the embedded
// assets, decoding it and scaling it smoothly to 657 x 505. Target: under 50 ms for every
// picture, the 1600 x 1200 progressive one included.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "assets/embedded_resources.h"
#include "ui/qt/large_allocations.h"
#include "ui/qt/picture_frame.h"

namespace zenthoria::ui {
namespace {

void BM_FramePicture(benchmark::State& state) {
    const std::string name = "IMG" + std::to_string(state.range(0));
    PictureFrame frame(nullptr);
    frame.resize(657, 505);
    for (auto _ : state) {
        frame.SetPicture(assets::EmbeddedBytes("JPEG", name));
        benchmark::DoNotOptimize(frame.FramedImage().constBits());
    }
    state.SetLabel(name);
}
BENCHMARK(BM_FramePicture)->DenseRange(1, 16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zenthoria::ui

int main(int argc, char** argv) {
    zenthoria::ui::KeepLargeAllocationsMapped();  // as the game's main() does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
