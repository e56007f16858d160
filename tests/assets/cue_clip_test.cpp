// Decoding the WAVE cues: lengths as recorded (also from the header alone), conversion to other
// device formats, bad data.
#include "assets/cue_clip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/embedded_resources.h"
#include "assets/wave_length.h"
#include "disk_audio.h"

namespace zenthoria::assets::detail {
namespace {

SDL_AudioSpec Format(int rate, SDL_AudioFormat format, int channels) {
    SDL_AudioSpec spec{};
    spec.freq = rate;
    spec.format = format;
    spec.channels = static_cast<Uint8>(channels);
    spec.samples = 512;
    return spec;
}

const char* const kCues[] = {"ID_CLICK1", "ID_CLICK2", "ID_LAUGH0", "ID_LAUGH1",
                             "ID_LAUGH2", "ID_FIN",    "ID_FIN2"};

// Microsoft ADPCM fills its last block; the cue ends where the "fact" chunk says.
TEST(CueClip, LastsAsLongAsTheFileRecords) {
    for (const char* cue : kCues) {
        SCOPED_TRACE(cue);
        const std::span<const std::byte> wave = EmbeddedBytes("WAVE", cue);
        const std::unique_ptr<CueClip> clip = DecodeCue(wave, nullptr);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->samples.empty());
        EXPECT_NEAR(std::chrono::duration<double>(clip->length).count(),
                    testing::RecordedSeconds(wave), 1e-6);
        // What stands in where SDL cannot decode it.
        EXPECT_EQ(RecordedWaveLength(wave), clip->length);
    }
}

TEST(CueClip, IsConvertedWholeToTheDevicesFormat) {
    struct Device {
        SDL_AudioSpec spec;
        std::size_t frameBytes;
    };
    const Device devices[] = {
        {Format(22050, AUDIO_S16SYS, 1), 2},
        {Format(44100, AUDIO_S16SYS, 2), 4},
        {Format(48000, AUDIO_F32SYS, 2), 8},  // a typical sound server
        {Format(11025, AUDIO_U8, 1), 1},
    };
    for (const Device& device : devices) {
        SCOPED_TRACE(device.spec.freq);
        for (const char* cue : kCues) {
            SCOPED_TRACE(cue);
            const std::span<const std::byte> wave = EmbeddedBytes("WAVE", cue);
            const std::unique_ptr<CueClip> clip = DecodeCue(wave, &device.spec);
            ASSERT_NE(clip, nullptr);
            ASSERT_EQ(clip->samples.size() % device.frameBytes, 0U);
            // The resampler may round the length by a frame, but keeps the tail.
            const double expected = static_cast<double>(testing::RecordedFrames(wave)) *
                                    device.spec.freq / testing::RecordedRate(wave);
            EXPECT_NEAR(static_cast<double>(clip->samples.size() / device.frameBytes), expected,
                        2.0);
        }
    }
}

TEST(CueClip, DataThatIsNoWaveIsRefused) {
    const SDL_AudioSpec device = Format(22050, AUDIO_S16SYS, 1);
    const std::span<const std::byte> wave = EmbeddedBytes("WAVE", "ID_LAUGH1");
    struct Case {
        const char* what;
        std::span<const std::byte> data;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"a picture", EmbeddedBytes("JPEG", "IMG1")},
        {"the RIFF header alone", wave.first(12)},
        {"a cut format chunk", wave.first(40)},
        {"no data chunk", wave.first(80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeCue(c.data, &device), nullptr);
        EXPECT_EQ(DecodeCue(c.data, nullptr), nullptr);
        EXPECT_FALSE(RecordedWaveLength(c.data));
    }
}

}  // namespace
}  // namespace zenthoria::assets::detail
