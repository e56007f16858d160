#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>

namespace zenthoria::assets {

// How long a RIFF WAVE file plays, read from its chunks alone: the sample frames of its "data"
// chunk (PCM) or the count its "fact" chunk gives (compressed codings such as Microsoft ADPCM,
// whose last block is padded), over its sample rate. Both cue players time a waited cue by it.
// nullopt for data that is not such a file.
std::optional<std::chrono::nanoseconds> WaveLength(std::span<const std::byte> wave);

}  // namespace zenthoria::assets
