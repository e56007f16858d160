// The PlaySound cue player: without a sound device (Wine with audio off) a waited cue still
// takes its recorded length, so the game's timing is the same with or without sound.
#include <gtest/gtest.h>

#include <chrono>

#include "assets/cue_player.h"
#include "assets/embedded_resources.h"
#include "assets/wave_length.h"

namespace zenthoria::assets {
namespace {

using Clock = std::chrono::steady_clock;

TEST(PlaySoundCuePlayer, AWaitedCueLastsAtLeastItsLengthAndUnknownOnesNothingFails) {
    CuePlayer cues;
    for (const char* cue : {"ID_CLICK1", "ID_CLICK2"}) {
        SCOPED_TRACE(cue);
        const auto length = detail::RecordedWaveLength(EmbeddedBytes("WAVE", cue));
        ASSERT_TRUE(length.has_value());
        const auto started = Clock::now();
        cues.Play(cue, true);
        EXPECT_GE(Clock::now() - started, *length);
    }
    // A cue that does not wait, and names that are no cue: nothing to report.
    cues.Play("ID_LAUGH0", false);
    cues.Play("ID_NOTHING", true);
    cues.Play("", false);
}

}  // namespace
}  // namespace zenthoria::assets
