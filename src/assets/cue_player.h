#pragma once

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
// Cues are asked for from one thread, the GUI thread, which makes the player. The player's own
// thread loads SDL, opens and closes the device and starts the cues, one request after the other
// in the order they were made, so that the GUI thread waits for none of it but a waited cue; the
// sound device's thread only reads the cue that plays. With an event loop on the GUI thread, the
// device is closed shortly after the last cue has been heard, so that no thread wakes while the
// game is silent, and opened again for the next cue.
class CuePlayer {
  public:
    CuePlayer();
    // With these SDL functions, or with none (null) as where SDL cannot be loaded.
    explicit CuePlayer(const detail::SdlAudioApi* sdl);
    ~CuePlayer();
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    // Starts the cue named (e.g. "ID_CLICK1") after whatever was asked for before, the device's
    // opening among it; without wait, returns at once. With wait, returns once it has been heard
    // to its end: after its length and the delay until the device starts it (up to one 23 ms
    // buffer, on a sound card one more that it plays ahead; while the device still opens, that
    // too). A cue that cannot be played still takes its length when waited for; an unknown name
    // plays nothing and takes no time of its own. Nothing is reported.
    void Play(std::string_view name, bool wait) noexcept;

    // Whether sound reaches a device (false: silent timing only); once the requests made before
    // have been carried out, the device's opening among them.
    bool HasDevice() const noexcept;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zenthoria::assets
