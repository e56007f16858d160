#pragma once

#include <chrono>
#include <memory>
#include <string_view>

namespace zenthoria::assets {

namespace detail {
struct SdlAudioApi;
}

// Plays the embedded WAVE cues. At most one cue sounds at a time: a new cue cuts the one still
// playing. Each cue is decoded once, on first use.
//
// Without a sound device, or without SDL, the game runs on silently, and a waited cue still takes
// its length, so the game's timing is the same with or without sound.
//
// Cues are asked for from one thread, which makes the player. The player's own thread makes every
// SDL call: it loads SDL, opens the device, starts each cue and closes the device again once the
// game has been silent for a while, so that the caller never waits for the sound system, only for
// a waited cue. The device's thread only reads the cue that plays.
class CuePlayer {
  public:
    CuePlayer();
    ~CuePlayer();
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    // Starts the cue named (e.g. "ID_CLICK1"), cutting whatever still plays; without wait,
    // returns at once. With wait, returns once it has been heard to its end: after its length and
    // the delay until the device starts it (up to one 23 ms buffer, on a sound card one more that
    // it plays ahead; while the device opens, that too). A cue that cannot be played still takes
    // its length when waited for; an unknown name plays nothing and takes no time of its own.
    // Nothing is reported.
    void Play(std::string_view name, bool wait) noexcept;

    // Whether sound reaches a device (false: silent timing only), once what was asked for before
    // has been carried out.
    bool HasDevice() const noexcept;

#if !defined(_WIN32)
    // With these SDL functions, or with none (null) as where SDL cannot be loaded; the device
    // stays open for `hold` after each cue.
    CuePlayer(const detail::SdlAudioApi* sdl, std::chrono::milliseconds hold);

    // Whether the sound device is open now, once what was asked for before has been carried out.
    bool DeviceOpen() const noexcept;
#endif

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zenthoria::assets
