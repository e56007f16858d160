// The length of a WAVE cue read from its header alone, for when SDL cannot decode it.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>

namespace zenthoria::assets::detail {

// The length the file records: its sample frames (the "fact" chunk's count for compressed data,
// the data size over the block size for PCM) over its sample rate. nullopt for data that is no
// RIFF WAVE or lacks what the count needs.
std::optional<std::chrono::nanoseconds> RecordedWaveLength(std::span<const std::byte> wave);

}  // namespace zenthoria::assets::detail
