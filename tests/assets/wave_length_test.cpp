// How long each cue plays, read from its WAVE chunks: what a waited cue lasts on Windows, and
// what the SDL player's decoded length must equal.
#include "assets/wave_length.h"

#include <gtest/gtest.h>

#include "assets/embedded_resources.h"

namespace zenthoria::assets {
namespace {

double Seconds(std::chrono::nanoseconds length) {
    return std::chrono::duration<double>(length).count();
}

// The recorded lengths: PCM by its data, Microsoft ADPCM by its "fact" chunk, not by its padded
// last block.
TEST(WaveLength, EveryCueLastsAsRecorded) {
    const struct {
        const char* cue;
        double seconds;
    } cues[] = {
        {"ID_CLICK1", 0.117}, {"ID_CLICK2", 0.325}, {"ID_LAUGH0", 1.672}, {"ID_LAUGH1", 0.836},
        {"ID_LAUGH2", 1.161}, {"ID_FIN", 1.858},    {"ID_FIN2", 4.989},
    };
    for (const auto& entry : cues) {
        SCOPED_TRACE(entry.cue);
        const auto length = detail::RecordedWaveLength(EmbeddedBytes("WAVE", entry.cue));
        ASSERT_TRUE(length.has_value());
        EXPECT_NEAR(Seconds(*length), entry.seconds, 0.0005);
    }
}

TEST(WaveLength, DataThatIsNoWaveHasNone) {
    const std::span<const std::byte> wave = EmbeddedBytes("WAVE", "ID_LAUGH1");
    const struct {
        const char* what;
        std::span<const std::byte> data;
    } cases[] = {
        {"nothing", {}},
        {"a picture", EmbeddedBytes("JPEG", "IMG1")},
        {"the RIFF header alone", wave.first(12)},
        {"a cut format chunk", wave.first(30)},
        {"no data chunk", wave.first(80)},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        EXPECT_FALSE(detail::RecordedWaveLength(entry.data).has_value());
    }
}

}  // namespace
}  // namespace zenthoria::assets
