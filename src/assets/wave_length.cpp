#include "assets/wave_length.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace zenthoria::assets {
namespace {

constexpr std::uint16_t kPcm = 1;

std::uint32_t Read32(std::span<const std::byte> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8) | std::to_integer<std::uint32_t>(bytes[at + i]);
    }
    return value;
}

std::uint16_t Read16(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes[at]) |
                                      (std::to_integer<unsigned>(bytes[at + 1]) << 8));
}

bool TagIs(std::span<const std::byte> bytes, std::size_t at, std::string_view tag) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::to_integer<char>(bytes[at + i]) != tag[i]) {
            return false;
        }
    }
    return true;
}

struct WaveChunks {
    std::uint16_t coding = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::optional<std::uint32_t> factFrames;
    std::optional<std::uint32_t> dataBytes;
};

std::optional<WaveChunks> ReadChunks(std::span<const std::byte> wave) {
    constexpr std::size_t kRiffHeader = 12;
    constexpr std::size_t kChunkHeader = 8;
    constexpr std::uint32_t kFormatMinimum = 16;
    if (wave.size() < kRiffHeader || !TagIs(wave, 0, "RIFF") || !TagIs(wave, 8, "WAVE")) {
        return std::nullopt;
    }
    WaveChunks chunks;
    bool hasFormat = false;
    std::size_t at = kRiffHeader;
    while (wave.size() - at >= kChunkHeader) {
        const std::uint32_t size = Read32(wave, at + 4);
        const std::size_t body = at + kChunkHeader;
        const std::size_t available = wave.size() - body;
        if (TagIs(wave, at, "fmt ") && size >= kFormatMinimum && available >= kFormatMinimum) {
            chunks.coding = Read16(wave, body);
            chunks.sampleRate = Read32(wave, body + 4);
            chunks.blockAlign = Read16(wave, body + 12);
            hasFormat = true;
        } else if (TagIs(wave, at, "fact") && size >= 4 && available >= 4) {
            chunks.factFrames = Read32(wave, body);
        } else if (TagIs(wave, at, "data")) {
            // A data chunk cut short plays as far as it goes.
            chunks.dataBytes = static_cast<std::uint32_t>(std::min<std::size_t>(size, available));
            break;
        }
        if (size > available) {
            break;
        }
        at = body + size + (size & 1U);  // chunks are padded to an even size
    }
    if (!hasFormat || !chunks.dataBytes || chunks.sampleRate == 0) {
        return std::nullopt;
    }
    return chunks;
}

}  // namespace

std::optional<std::chrono::nanoseconds> WaveLength(std::span<const std::byte> wave) {
    const std::optional<WaveChunks> chunks = ReadChunks(wave);
    if (!chunks) {
        return std::nullopt;
    }
    std::uint64_t frames = 0;
    if (chunks->coding == kPcm) {
        if (chunks->blockAlign == 0) {
            return std::nullopt;
        }
        frames = *chunks->dataBytes / chunks->blockAlign;
    } else if (chunks->factFrames) {
        frames = *chunks->factFrames;
    } else {
        return std::nullopt;
    }
    const std::uint64_t nanoseconds = frames * 1'000'000'000ULL / chunks->sampleRate;
    return std::chrono::nanoseconds(static_cast<std::int64_t>(nanoseconds));
}

}  // namespace zenthoria::assets
