// Playing the cues through SDL's disk driver, which writes what would be heard to a file in real
// time: the samples, the waiting, the cutting, the device closed while silent; and the timing
// without any sound device. Then, with SDL's own functions but an opening the test holds up, that
// the caller never waits for the device.
#include "assets/cue_player.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assets/sdl_audio_api.h"
#include "disk_audio.h"
#include "temporary_folder.h"
#include "test_files.h"

namespace zenthoria::assets {
namespace {

using namespace std::chrono_literals;
using test_support::TemporaryFolder;
using testing::AssetSourcePath;
using testing::kDeviceBufferFrames;
using testing::kRecordingRate;
using Clock = std::chrono::steady_clock;

// sox and SDL round the Microsoft ADPCM predictor differently in the lowest bits, and SDL's
// resampler moves the samples it keeps by a few steps; a wrong, shifted or missing sample is off
// by thousands.
constexpr int kDecoderTolerance = 96;

// How far a waited cue may overrun its length: one device buffer, by design, plus what a busy
// machine may add to waking the waiting thread. Early is never allowed.
constexpr auto kOneBuffer = std::chrono::microseconds(1'000'000 * kDeviceBufferFrames /
                                                      static_cast<std::size_t>(kRecordingRate));
constexpr auto kSchedulingSlack = 250ms;

std::string CueFile(const std::string& cue) {
    return AssetSourcePath("WAVE/" + cue + ".wav");
}

std::size_t CueFrames(const std::string& cue) {
    return testing::RecordedFrames(testing::ReadBytes(CueFile(cue)));
}

// How many device samples one of the cue's samples becomes.
std::size_t CueStep(const std::string& cue) {
    return static_cast<std::size_t>(kRecordingRate /
                                    testing::RecordedRate(testing::ReadBytes(CueFile(cue))));
}

Clock::duration CueLength(const std::string& cue) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(testing::RecordedSeconds(testing::ReadBytes(CueFile(cue)))));
}

Clock::duration TimePlay(CuePlayer& player, const std::string& cue, bool wait) {
    const Clock::time_point start = Clock::now();
    player.Play(cue, wait);
    return Clock::now() - start;
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Plays the cue waiting for it, and checks that the wait ended no sooner than `early` before the
// cue's length and no later than `late` after it.
void ExpectWaitedPlayLasts(CuePlayer& player, const std::string& cue, Clock::duration early,
                           Clock::duration late) {
    const Clock::duration length = CueLength(cue);
    const Clock::duration took = TimePlay(player, cue, true);
    EXPECT_GE(took, length - early) << Milliseconds(took) << " ms";
    EXPECT_LE(took, length + late) << Milliseconds(took) << " ms";
}

bool SilentBetween(const std::vector<std::int16_t>& recording, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < recording.size(); ++i) {
        if (recording[i] != 0) {
            return false;
        }
    }
    return true;
}

// Waits until `done`, or gives up after a while that no healthy run comes near.
bool AwaitTrue(const std::function<bool()>& done) {
    const Clock::time_point giveUp = Clock::now() + 10s;
    while (!done() && Clock::now() < giveUp) {
        std::this_thread::sleep_for(10ms);
    }
    return done();
}

class CuePlayerOnDisk : public ::testing::Test {
  protected:
    void SetUp() override { testing::RecordSoundTo(RecordingFile()); }

    std::string RecordingFile() const { return folder_.Path() + "/heard.raw"; }

    // The cue decoded by sox at its own rate.
    std::vector<std::int16_t> Reference(const std::string& cue) const {
        const std::string file = CueFile(cue);
        return testing::DecodeWithSox(file, folder_.Path() + "/" + cue + ".raw",
                                      testing::RecordedRate(testing::ReadBytes(file)));
    }

    TemporaryFolder folder_;
};

TEST_F(CuePlayerOnDisk, EachCueIsHeardWholeAndAloneAsRecorded) {
    // 8-bit PCM at half the device's rate, Microsoft ADPCM, 8-bit PCM at the device's rate.
    const std::vector<std::string> cues = {"ID_CLICK1", "ID_CLICK2", "ID_LAUGH1"};
    {
        CuePlayer player;
        ASSERT_TRUE(player.HasDevice());
        for (const std::string& cue : cues) {
            player.Play(cue, true);
        }
    }  // closing the device completes the recording

    const std::vector<std::int16_t> recording = testing::ReadRecording(RecordingFile());
    std::size_t searchFrom = 0;
    std::size_t previousEnd = 0;
    for (const std::string& cue : cues) {
        SCOPED_TRACE(cue);
        const std::vector<std::int16_t> reference = Reference(cue);
        const std::size_t frames = CueFrames(cue);
        const std::size_t step = CueStep(cue);
        ASSERT_GE(reference.size(), frames);
        const std::optional<std::size_t> start =
            testing::FindCue(recording, searchFrom, reference, frames, kDecoderTolerance, step);
        ASSERT_TRUE(start.has_value());
        // Nothing between two cues, and nothing of an earlier cue left over.
        EXPECT_TRUE(SilentBetween(recording, previousEnd, *start));
        previousEnd = *start + frames * step;
        searchFrom = previousEnd;
    }
    EXPECT_TRUE(SilentBetween(recording, previousEnd, recording.size()));
    EXPECT_GT(recording.size(), previousEnd);
}

TEST_F(CuePlayerOnDisk, AWaitedCueReturnsWhenItHasBeenHeard) {
    CuePlayer player;
    ASSERT_TRUE(player.HasDevice());
    for (const char* cue : {"ID_CLICK2", "ID_LAUGH1"}) {
        SCOPED_TRACE(cue);
        player.Play(cue, true);  // decoded on first use, which a slow build may take long over
        ExpectWaitedPlayLasts(player, cue, 2ms, kOneBuffer + kSchedulingSlack);
    }
}

TEST_F(CuePlayerOnDisk, ACueNotWaitedForPlaysOnAfterReturning) {
    const std::size_t frames = CueFrames("ID_CLICK2");
    {
        CuePlayer player;
        ASSERT_TRUE(player.HasDevice());
        EXPECT_LT(TimePlay(player, "ID_CLICK2", false), 100ms);
        std::this_thread::sleep_for(CueLength("ID_CLICK2") + kOneBuffer + kSchedulingSlack);
    }
    const std::vector<std::int16_t> recording = testing::ReadRecording(RecordingFile());
    const std::vector<std::int16_t> reference = Reference("ID_CLICK2");
    const std::optional<std::size_t> start =
        testing::FindCue(recording, 0, reference, frames, kDecoderTolerance);
    ASSERT_TRUE(start.has_value());
    EXPECT_TRUE(SilentBetween(recording, 0, *start));
    EXPECT_TRUE(SilentBetween(recording, *start + frames, recording.size()));
}

TEST_F(CuePlayerOnDisk, ANewCueCutsTheOneStillPlaying) {
    {
        CuePlayer player;
        ASSERT_TRUE(player.HasDevice());
        player.Play("ID_FIN2", false);    // five seconds long
        ASSERT_TRUE(player.HasDevice());  // once it has been decoded and started
        std::this_thread::sleep_for(300ms);
        player.Play("ID_CLICK2", true);
    }
    const std::vector<std::int16_t> recording = testing::ReadRecording(RecordingFile());
    const std::vector<std::int16_t> first = Reference("ID_FIN2");
    const std::vector<std::int16_t> second = Reference("ID_CLICK2");
    const std::size_t secondFrames = CueFrames("ID_CLICK2");

    // ID_FIN2 starts (its first 250 ms reach past its leading silence), and the recording goes on
    // with ID_CLICK2 from the sample where it stopped.
    const std::optional<std::size_t> firstStart =
        testing::FindCue(recording, 0, first, kRecordingRate / 4, kDecoderTolerance);
    ASSERT_TRUE(firstStart.has_value());
    const std::optional<std::size_t> cut =
        testing::FindCue(recording, *firstStart, second, secondFrames, kDecoderTolerance);
    ASSERT_TRUE(cut.has_value());
    const std::size_t heardOfFirst = *cut - *firstStart;
    EXPECT_LE(testing::LargestDifference(recording, *firstStart, first, heardOfFirst),
              kDecoderTolerance);
    // The cut came about 300 ms in, not at the end of ID_FIN2.
    EXPECT_GE(heardOfFirst, static_cast<std::size_t>(kRecordingRate) * 2 / 10);
    EXPECT_LE(heardOfFirst, static_cast<std::size_t>(kRecordingRate) * 2);
    EXPECT_TRUE(SilentBetween(recording, *cut + secondFrames, recording.size()));
}

TEST_F(CuePlayerOnDisk, AnUnknownCuePlaysNothingAndDoesNotWait) {
    {
        CuePlayer player;
        ASSERT_TRUE(player.HasDevice());
        for (const char* name : {"ID_LAUGH3", "", "IMG1", "../WAVE/ID_FIN"}) {
            SCOPED_TRACE(name);
            EXPECT_LT(TimePlay(player, name, true), 50ms);
        }
        std::this_thread::sleep_for(100ms);
    }
    const std::vector<std::int16_t> recording = testing::ReadRecording(RecordingFile());
    EXPECT_TRUE(SilentBetween(recording, 0, recording.size()));
}

// The device is open only to learn its format at first, then while cues play and for the hold
// after them; the next cue opens it again and is heard from its start, within one buffer.
TEST_F(CuePlayerOnDisk, ClosesTheDeviceWhileSilentAndOpensItForTheNextCue) {
    constexpr auto kHold = 300ms;
    const std::size_t frames = CueFrames("ID_CLICK2");
    {
        CuePlayer player(detail::SdlAudio(), kHold);
        ASSERT_TRUE(player.HasDevice());
        ASSERT_TRUE(AwaitTrue([&player] { return !player.DeviceOpen(); }));
        EXPECT_TRUE(player.HasDevice());

        // Opening the device again starts a new recording.
        std::filesystem::remove(RecordingFile());
        player.Play("ID_CLICK2", true);
        const Clock::time_point heard = Clock::now();
        EXPECT_TRUE(player.DeviceOpen());
        // Closed again once the hold is over: that completes the recording.
        ASSERT_TRUE(AwaitTrue([&player] { return !player.DeviceOpen(); }));
        EXPECT_GE(Clock::now() - heard, kHold - kSchedulingSlack);
        EXPECT_TRUE(player.HasDevice());
    }
    const std::vector<std::int16_t> recording = testing::ReadRecording(RecordingFile());
    const std::optional<std::size_t> start = testing::FindCue(
        recording, 0, Reference("ID_CLICK2"), frames, kDecoderTolerance, CueStep("ID_CLICK2"));
    ASSERT_TRUE(start.has_value());
    EXPECT_LE(*start, kDeviceBufferFrames);
    EXPECT_TRUE(SilentBetween(recording, 0, *start));
}

// SDL would otherwise install its own handlers, and the game would no longer end on SIGTERM.
TEST_F(CuePlayerOnDisk, LeavesTheTerminationSignalsToTheGame) {
    struct sigaction terminateBefore {};
    struct sigaction interruptBefore {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &terminateBefore), 0);
    ASSERT_EQ(sigaction(SIGINT, nullptr, &interruptBefore), 0);
    CuePlayer player;
    ASSERT_TRUE(player.HasDevice());  // SDL has started, on the player's thread
    struct sigaction terminateNow {};
    struct sigaction interruptNow {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &terminateNow), 0);
    ASSERT_EQ(sigaction(SIGINT, nullptr, &interruptNow), 0);
    EXPECT_EQ(terminateNow.sa_handler, terminateBefore.sa_handler);
    EXPECT_EQ(interruptNow.sa_handler, interruptBefore.sa_handler);
}

// Silent players keep the timing of the heard ones: a waited cue takes its length, an unknown
// one nothing.
void ExpectSilentTiming(CuePlayer& player) {
    EXPECT_FALSE(player.HasDevice());
    for (const char* cue : {"ID_CLICK1", "ID_LAUGH1"}) {
        SCOPED_TRACE(cue);
        ExpectWaitedPlayLasts(player, cue, 0ms, kSchedulingSlack);
        EXPECT_LT(TimePlay(player, cue, false), 50ms);
    }
    EXPECT_LT(TimePlay(player, "ID_LAUGH3", true), 50ms);
}

TEST(CuePlayerWithoutDevice, WaitedCuesStillTakeTheirLength) {
    testing::UseAudioDriver("no-such-driver");
    CuePlayer player;
    ExpectSilentTiming(player);
}

// As where the SDL library cannot be loaded: the lengths come from the files alone.
TEST(CuePlayerWithoutSdl, WaitedCuesStillTakeTheirLength) {
    CuePlayer player(nullptr, 10s);
    ExpectSilentTiming(player);
}

// The disk driver gives its device up when a write fails, as SDL does with a sound card that is
// unplugged; /dev/full fails every write once the first buffers have filled the stdio buffer.
TEST(CuePlayerLosingItsDevice, WaitedCuesStillTakeTheirLength) {
    testing::RecordSoundTo("/dev/full");
    CuePlayer player;  // has its device for a buffer or four, not long enough to check it here
    for (const char* cue : {"ID_LAUGH1", "ID_CLICK2"}) {  // lost during the first, then gone
        SCOPED_TRACE(cue);
        ExpectWaitedPlayLasts(player, cue, 0ms, kOneBuffer + kSchedulingSlack);
    }
    EXPECT_FALSE(player.HasDevice());
}

// SDL's own functions, but an opening of the device waits until the test lets it go on. One at a
// time.
class HeldOpening {
  public:
    HeldOpening() : api_(*detail::SdlAudio()) {
        current = this;
        api_.OpenAudioDevice = &Open;
    }
    HeldOpening(const HeldOpening&) = delete;
    HeldOpening& operator=(const HeldOpening&) = delete;
    ~HeldOpening() {
        Let();
        current = nullptr;
    }

    const detail::SdlAudioApi* Api() const { return &api_; }

    // Whether an opening is waiting (false when none comes for a long while).
    bool AwaitOpening() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [this] { return waiting_; });
    }
    // Holds up the openings from now on.
    void Hold() {
        const std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Let() {
        {
            const std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }

  private:
    static SDL_AudioDeviceID SDLCALL Open(const char* device, int capture,
                                          const SDL_AudioSpec* wanted, SDL_AudioSpec* obtained,
                                          int changes) {
        HeldOpening& self = *current;
        {
            std::unique_lock lock(self.mutex_);
            self.waiting_ = true;
            self.changed_.notify_all();
            self.changed_.wait(lock, [&self] { return !self.held_; });
            self.waiting_ = false;
        }
        return detail::SdlAudio()->OpenAudioDevice(device, capture, wanted, obtained, changes);
    }

    static inline HeldOpening* current = nullptr;
    detail::SdlAudioApi api_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = true;
    bool waiting_ = false;
};

// A cue asked for while the device opens starts once it is open; of two, the later one, which
// would have cut the first.
TEST_F(CuePlayerOnDisk, LeavesTheCallerFreeWhileTheDeviceOpens) {
    const std::pair<const char*, const char*> orders[] = {{"ID_CLICK1", "ID_CLICK2"},
                                                          {"ID_CLICK2", "ID_CLICK1"}};
    for (const auto& [first, last] : orders) {
        SCOPED_TRACE(last);
        {
            HeldOpening opening;
            CuePlayer player(opening.Api(), 10s);
            ASSERT_TRUE(opening.AwaitOpening());
            EXPECT_LT(TimePlay(player, first, false), 50ms);
            EXPECT_LT(TimePlay(player, last, false), 50ms);
            opening.Let();
            EXPECT_TRUE(player.HasDevice());
            std::this_thread::sleep_for(CueLength(last) + kOneBuffer + kSchedulingSlack);
        }
        const std::vector<std::int16_t> recording = testing::ReadRecording(RecordingFile());
        const std::optional<std::size_t> start = testing::FindCue(
            recording, 0, Reference(last), CueFrames(last), kDecoderTolerance, CueStep(last));
        ASSERT_TRUE(start.has_value());
        EXPECT_TRUE(SilentBetween(recording, 0, *start));
    }
}

// The first press after a pause draws its card without waiting for the device to open again.
TEST_F(CuePlayerOnDisk, ReopensTheDeviceClosedWhileSilentWithoutHoldingUpTheCaller) {
    {
        HeldOpening opening;
        opening.Let();
        CuePlayer player(opening.Api(), 10s);
        ASSERT_TRUE(AwaitTrue([&player] { return !player.DeviceOpen(); }));

        opening.Hold();
        std::filesystem::remove(RecordingFile());
        EXPECT_LT(TimePlay(player, "ID_CLICK1", false), 50ms);
        ASSERT_TRUE(opening.AwaitOpening());
        opening.Let();
        EXPECT_TRUE(player.DeviceOpen());
        std::this_thread::sleep_for(CueLength("ID_CLICK1") + kOneBuffer + kSchedulingSlack);
    }
    const std::vector<std::int16_t> recording = testing::ReadRecording(RecordingFile());
    const std::optional<std::size_t> start =
        testing::FindCue(recording, 0, Reference("ID_CLICK1"), CueFrames("ID_CLICK1"),
                         kDecoderTolerance, CueStep("ID_CLICK1"));
    ASSERT_TRUE(start.has_value());
    EXPECT_LE(*start, kDeviceBufferFrames);
}

}  // namespace
}  // namespace zenthoria::assets
