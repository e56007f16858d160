// The cue player on Windows: PlaySound straight from the executable's WAVE resources.
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "assets/cue_player.h"
#include "assets/embedded_resources.h"
#include "assets/wave_length.h"

namespace zenthoria::assets {

class CuePlayer::Impl {
  public:
    void Play(std::string_view name, bool wait) {
        const std::string resource(name);
        const std::optional<std::chrono::nanoseconds> length = LengthOf(resource);
        if (!length) {
            return;  // not a cue of this executable: nothing to play, nothing to wait for
        }
        const auto started = std::chrono::steady_clock::now();
        // A new PlaySound call cuts the sound still playing, so at most one cue sounds at a time.
        if (!wait) {
            PlaySoundA(resource.c_str(), GetModuleHandleA(nullptr), SND_RESOURCE | SND_ASYNC);
            return;
        }
        PlaySoundA(resource.c_str(), GetModuleHandleA(nullptr), SND_RESOURCE);
        // Without a sound device the call returns at once; the game still waits the cue's length.
        // Windows sleeps in whole milliseconds, rounded down: sleep again until the end is past.
        const auto end = started + *length;
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_until(end);
        }
    }

  private:
    std::optional<std::chrono::nanoseconds> LengthOf(const std::string& name) {
        const auto known = lengths_.find(name);
        if (known != lengths_.end()) {
            return known->second;
        }
        std::optional<std::chrono::nanoseconds> length;
        try {
            length = detail::RecordedWaveLength(EmbeddedBytes("WAVE", name));
        } catch (...) {
            length.reset();  // no such resource
        }
        lengths_.emplace(name, length);
        return length;
    }

    std::map<std::string, std::optional<std::chrono::nanoseconds>, std::less<>> lengths_;
};

CuePlayer::CuePlayer() : impl_(std::make_unique<Impl>()) {}

CuePlayer::~CuePlayer() {
    // Stops a cue still playing: it must not outlive the player.
    PlaySoundA(nullptr, nullptr, 0);
}

void CuePlayer::Play(std::string_view name, bool wait) noexcept {
    try {
        impl_->Play(name, wait);
    } catch (...) {
        // A cue that cannot be played is silence, never a failure of the game.
    }
}

bool CuePlayer::HasDevice() const noexcept {
    return waveOutGetNumDevs() > 0;
}

}  // namespace zenthoria::assets
