// SDL's audio functions with a device the test drives, to show what the cue player's thread does
// and in what order, without a sound device's own pace.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "assets/sdl_audio_api.h"

namespace zenthoria::assets::testing {

// Opening the device waits until the test lets it open, and the device plays a buffer only when
// the test asks for one, on the test's thread. Decoding is SDL's own. One at a time.
class FakeSdlAudio {
  public:
    FakeSdlAudio();
    FakeSdlAudio(const FakeSdlAudio&) = delete;
    FakeSdlAudio& operator=(const FakeSdlAudio&) = delete;
    ~FakeSdlAudio();

    const detail::SdlAudioApi* Api() const { return &api_; }

    // Returns true once an opening is waiting to be let (false if none comes for a long while).
    bool AwaitOpening();
    // Lets the opening waiting, or the next one, go on.
    void LetOpen();
    // Whether every opening waited until it was let: one gives up after a long while, so that a
    // player that waits for its own opening fails the test rather than hangs it.
    bool NoOpeningGaveUp() const;

    bool DeviceOpen() const;
    // The format the device was opened in: what the player asked for.
    SDL_AudioSpec Format() const;
    // One buffer as the player's callback fills it; empty while no device plays.
    std::vector<std::uint8_t> NextBuffer();
    // Whether the device is closed and the audio subsystem quit, as after a player has gone.
    bool Shut() const;

    struct State;

  private:
    detail::SdlAudioApi api_{};
    std::unique_ptr<State> state_;
};

}  // namespace zenthoria::assets::testing
