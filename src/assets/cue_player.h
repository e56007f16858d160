#pragma once

#include <memory>
#include <string_view>

namespace zenthoria::assets {

// Plays the embedded WAVE cues. At most one cue sounds at a time: a new cue cuts the one still
// playing. Each cue is decoded once, on first use.
//
// Without a sound device the game runs on silently, and a waited cue still takes its length, so
// the game's timing is the same with or without sound.
class CuePlayer {
  public:
    CuePlayer();
    ~CuePlayer();
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    // Starts the cue named (e.g. "ID_CLICK1"); with wait, returns once it has been heard to its
    // end. An unknown name or an unplayable cue plays nothing and reports nothing.
    void Play(std::string_view name, bool wait) noexcept;

    // Whether sound reaches a device (false: silent timing only).
    bool HasDevice() const noexcept;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zenthoria::assets
