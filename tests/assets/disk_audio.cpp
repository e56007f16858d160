/*
 * Gives the audio tests an independent reference to compare against. Environment variables steer
 * SDL to a driver, or to one that writes raw sound to a file, so they must be set before SDL
 * starts its audio. That file and sox's decoding of a cue are both read as 16-bit samples, and
 * FindCue then looks for the one in the other. Lengths and rates come from walking the WAVE chunks
 * directly.
 */
#include "disk_audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace zenthoria::assets::testing {
namespace {

// Starts at the highest byte and shifts it up: bytes 0x22 0x56 give 0x5622, or 22050. The caller
// must make sure that `size` bytes, at most 4, exist from `at` on.
std::uint32_t ReadLittleEndian(std::span<const std::byte> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value =
            value << 8 | std::to_integer<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Sample frames and sample rate.
std::pair<std::size_t, std::uint32_t> RecordedFramesAndRate(std::span<const std::byte> wave) {
    std::uint32_t rate = 0;
    std::size_t frameBytes = 0;
    std::optional<std::size_t> factFrames;
    std::size_t dataBytes = 0;
    // The first 12 bytes are "RIFF", its size and "WAVE"; chunks follow.
    for (std::size_t at = 12; at + 8 <= wave.size();) {
        const std::string id(reinterpret_cast<const char*>(wave.data() + at), 4);
        const std::size_t size = ReadLittleEndian(wave, at + 4, 4);
        if (id == "fmt ") {
            rate = ReadLittleEndian(wave, at + 8 + 4, 4);
            frameBytes = ReadLittleEndian(wave, at + 8 + 12, 2);  // block align
        } else if (id == "fact") {
            factFrames = ReadLittleEndian(wave, at + 8, 4);
        } else if (id == "data") {
            dataBytes = size;
        }
        // Chunks are padded to even lengths: one of size 5 takes 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    // An ADPCM block holds many frames, so dividing by the block align would count blocks; "fact"
    // therefore goes first.
    if (factFrames) {
        return {*factFrames, rate};
    }
    return {frameBytes == 0 ? 0 : dataBytes / frameBytes, rate};
}

}  // namespace

void RecordSoundTo(const std::string& file) {
    UseAudioDriver("disk");
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
}

void UseAudioDriver(const char* driver) {
    ::setenv("SDL_AUDIODRIVER", driver, 1);
}

std::vector<std::int16_t> ReadRecording(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    EXPECT_TRUE(in) << "no recording in " << file;
    if (!in) {
        return {};
    }
    // Opening at the end makes tellg() the file size; an odd last byte is dropped.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(in.tellg()) / 2);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * 2));
    return samples;
}

std::vector<std::int16_t> DecodeWithSox(const std::string& wave, const std::string& scratchFile,
                                        int rate) {
    // -D turns off dithering, which would add random noise to the reference.
    const std::string command = std::string(ZENTHORIA_SOX) + " -D '" + wave +
                                "' -t raw -e signed-integer -b 16 -c 1 -r " + std::to_string(rate) +
                                " '" + scratchFile + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadRecording(scratchFile);
}

std::size_t RecordedFrames(std::span<const std::byte> wave) {
    return RecordedFramesAndRate(wave).first;
}

int RecordedRate(std::span<const std::byte> wave) {
    return static_cast<int>(RecordedFramesAndRate(wave).second);
}

double RecordedSeconds(std::span<const std::byte> wave) {
    const auto [frames, rate] = RecordedFramesAndRate(wave);
    return rate == 0 ? 0.0 : static_cast<double>(frames) / rate;
}

int LargestDifference(const std::vector<std::int16_t>& recording, std::size_t offset,
                      const std::vector<std::int16_t>& cue, std::size_t count, std::size_t step) {
    if (offset >= recording.size()) {
        // Two 16-bit samples differ by at most 65535, so this exceeds every real difference.
        return count == 0 ? 0 : 65536;
    }
    // Rounds up: 10 samples left at step 3 allow 4 comparisons, at 0, 3, 6 and 9.
    count = std::min({count, cue.size(), (recording.size() - offset + step - 1) / step});
    int largest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        largest = std::max(largest, std::abs(recording[offset + i * step] - cue[i]));
    }
    return largest;
}

// Sample i of the cue is expected at start + i * step; the resampled values in between are not
// checked.
std::optional<std::size_t> FindCue(const std::vector<std::int16_t>& recording, std::size_t from,
                                   const std::vector<std::int16_t>& cue, std::size_t count,
                                   int tolerance, std::size_t step) {
    count = std::min(count, cue.size());
    if (count == 0) {
        return from;
    }
    // The cue's last compared sample must lie inside the recording. A count of 0 would wrap here,
    // hence the return above.
    for (std::size_t start = from; start + (count - 1) * step < recording.size(); ++start) {
        std::size_t i = 0;
        while (i < count && std::abs(recording[start + i * step] - cue[i]) <= tolerance) {
            ++i;
        }
        if (i == count) {
            // A smooth cue may also match a sample or two early; take the closest fit.
            std::size_t best = start;
            for (std::size_t later = start + 1; later <= start + 4; ++later) {
                // Strictly less, so the earliest of equal fits stays.
                if (LargestDifference(recording, later, cue, count, step) <
                    LargestDifference(recording, best, cue, count, step)) {
                    best = later;
                }
            }
            return best;
        }
    }
    return std::nullopt;
}

}  // namespace zenthoria::assets::testing
