// What the cue player sends to SDL's disk driver, and an independent decode to compare it with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zenthoria::assets::testing {

// The format the cue player asks for, which the disk driver accepts unchanged: signed 16-bit
// mono at 22050 Hz.
inline constexpr int kRecordingRate = 22050;
inline constexpr std::size_t kDeviceBufferFrames = 512;

// Makes the next CuePlayer write what it plays to `file`, in real time.
void RecordSoundTo(const std::string& file);

// Makes the next CuePlayer use the SDL audio driver of that name.
void UseAudioDriver(const char* driver);

std::vector<std::int16_t> ReadRecording(const std::string& file);

// The cue's source file decoded by sox to signed 16-bit mono at `rate` (sox rounds Microsoft
// ADPCM a little differently from SDL, and ignores the length recorded in the "fact" chunk).
std::vector<std::int16_t> DecodeWithSox(const std::string& wave, const std::string& scratchFile,
                                        int rate);

// The number of sample frames a WAVE file holds: its "fact" chunk when it has one (compressed
// data), else the "data" chunk's size over the frame size.
std::size_t RecordedFrames(std::span<const std::byte> wave);

int RecordedRate(std::span<const std::byte> wave);

// The length a WAVE file records: RecordedFrames() over RecordedRate().
double RecordedSeconds(std::span<const std::byte> wave);

// A cue recorded at a lower rate than the recording's is compared sample for sample with every
// `step`-th sample of the recording, where the resampler keeps the source samples.

// The largest difference between the first `count` samples of `cue` and the recording's samples
// from `offset` on, every `step`-th (count is cut to what both hold).
int LargestDifference(const std::vector<std::int16_t>& recording, std::size_t offset,
                      const std::vector<std::int16_t>& cue, std::size_t count,
                      std::size_t step = 1);

// Where in the recording, at or after `from`, `count` samples of `cue` begin, give or take
// `tolerance` on every sample.
std::optional<std::size_t> FindCue(const std::vector<std::int16_t>& recording, std::size_t from,
                                   const std::vector<std::int16_t>& cue, std::size_t count,
                                   int tolerance, std::size_t step = 1);

}  // namespace zenthoria::assets::testing
