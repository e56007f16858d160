/*
 * Turns a WAVE file in memory into a clip holding its playing time and, when an output format is
 * given, its samples in that format. SDL first decodes the file into a buffer that WaveSamples
 * owns, the length is worked out from that decoded data, and only then are the samples converted.
 * All SDL calls go through the table that SdlAudio() returns, and a failure at any step gives a
 * null clip.
 */
#include "assets/cue_clip.h"

#include "assets/sdl_audio_api.h"

#include <climits>
#include <cstring>

namespace zenthoria::assets::detail {
namespace {

// Owns the buffer that LoadWAV_RW allocates and frees it on every way out of DecodeCue. Copying is
// deleted because two owners would free the same buffer twice.
struct WaveSamples {
    explicit WaveSamples(const SdlAudioApi& api) : sdl(api) {}
    WaveSamples(const WaveSamples&) = delete;
    WaveSamples& operator=(const WaveSamples&) = delete;
    ~WaveSamples() { sdl.FreeWAV(data); }

    const SdlAudioApi& sdl;
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 size = 0;
};

bool Load(std::span<const std::byte> wave, WaveSamples& samples) {
    const SdlAudioApi& sdl = samples.sdl;
    // SDL takes the size as an int, so a larger one would not survive the cast below.
    if (wave.size() > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    // Up to where the "fact" chunk says the sound ends: SdlAudio() has told SDL so.
    SDL_RWops* source = sdl.RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    if (source == nullptr) {
        return false;
    }
    // freesrc = 1: SDL closes the source whatever happens.
    return sdl.LoadWAV_RW(source, 1, &samples.spec, &samples.data, &samples.size) != nullptr;
}

// SDL_AudioCVT rather than SDL_AudioStream: SDL 2.26's stream drops the resampler's last few
// milliseconds unless flushed, while a one-shot conversion keeps the whole cue.
bool Convert(const WaveSamples& source, const SDL_AudioSpec& output, CueClip& clip) {
    const SdlAudioApi& sdl = source.sdl;
    SDL_AudioCVT conversion{};
    if (sdl.BuildAudioCVT(&conversion, source.spec.format, source.spec.channels, source.spec.freq,
                          output.format, output.channels, output.freq) < 0) {
        return false;
    }
    const auto size = static_cast<std::size_t>(source.size);
    // Zero means the two formats already match, so the decoded bytes are copied as they are.
    if (conversion.needed == 0) {
        clip.samples.assign(source.data, source.data + size);
        return true;
    }
    // ConvertAudio works in place and may need up to len_mult times the source size along the way,
    // so the buffer is enlarged first and cut to len_cvt, the real result, afterwards.
    const auto growth = static_cast<std::size_t>(conversion.len_mult);
    if (size > static_cast<std::size_t>(INT_MAX) / growth) {
        return false;
    }
    clip.samples.resize(size * growth);
    std::memcpy(clip.samples.data(), source.data, size);
    conversion.buf = clip.samples.data();
    conversion.len = static_cast<int>(size);
    if (sdl.ConvertAudio(&conversion) != 0) {
        return false;
    }
    clip.samples.resize(static_cast<std::size_t>(conversion.len_cvt));
    return true;
}

}  // namespace

std::unique_ptr<CueClip> DecodeCue(std::span<const std::byte> wave, const SDL_AudioSpec* output) {
    const SdlAudioApi* sdl = SdlAudio();
    if (sdl == nullptr) {
        return nullptr;
    }
    WaveSamples source(*sdl);
    if (!Load(wave, source)) {
        return nullptr;
    }
    // One sample for every channel: 16-bit mono gives 16 / 8 * 1 = 2 bytes. Both this and the rate
    // are divisors below, hence the check for zero.
    const auto frameBytes = static_cast<std::uint64_t>(SDL_AUDIO_BITSIZE(source.spec.format) / 8 *
                                                       source.spec.channels);
    if (frameBytes == 0 || source.spec.freq <= 0) {
        return nullptr;
    }
    auto clip = std::make_unique<CueClip>();
    const std::uint64_t frames = source.size / frameBytes;
    // Multiplied before dividing to keep the fraction of a second: 11025 frames at 22050 Hz give
    // 500,000,000 ns. A 32-bit byte count times 10^9 still fits in 64 bits.
    const std::uint64_t nanoseconds =
        frames * std::uint64_t{1'000'000'000} / static_cast<std::uint64_t>(source.spec.freq);
    clip->length = std::chrono::nanoseconds(static_cast<std::int64_t>(nanoseconds));
    if (output != nullptr && !Convert(source, *output, *clip)) {
        return nullptr;
    }
    return clip;
}

}  // namespace zenthoria::assets::detail
