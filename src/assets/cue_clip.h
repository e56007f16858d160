// One sound cue, decoded and converted to the sound device's format.
#pragma once

#include <SDL_audio.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace zenthoria::assets::detail {

struct CueClip {
    // The samples in the device's format, ready to be copied into its buffers; empty when there
    // is no device.
    std::vector<std::uint8_t> samples;
    // The length recorded in the file: its sample count over its sample rate.
    std::chrono::nanoseconds length{0};
};

// Decodes a RIFF WAVE file held in memory (PCM, or Microsoft ADPCM, which SDL decodes) and, given
// an output format, converts it to that. Returns null for data that is not a playable WAVE.
std::unique_ptr<CueClip> DecodeCue(std::span<const std::byte> wave, const SDL_AudioSpec* output);

}  // namespace zenthoria::assets::detail
