/*
 * Fills a table of SDL audio functions with fakes for the device calls and SDL's own functions for
 * decoding and conversion. The table holds plain function pointers, which carry no object, so the
 * fakes reach the shared State through `current`. Each opening numbers itself and blocks until
 * LetOpen() has been called that many times. The device then starts paused, and NextBuffer() runs
 * the player's callback once the player has unpaused it.
 */
#include "fake_sdl_audio.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace zenthoria::assets::testing {

// How long an opening waits to be let, and the test for an opening to come: far longer than any
// healthy run needs.
constexpr auto kPatience = std::chrono::seconds(10);

struct FakeSdlAudio::State {
    mutable std::mutex mutex;  // guards everything below but deviceLock
    std::condition_variable changed;
    // Neither count is ever reset: opening n goes on once openingsLet reaches n, so a LetOpen()
    // made early is kept for the next opening.
    std::size_t openings = 0;
    std::size_t openingsLet = 0;
    bool gaveUp = false;
    bool audioStarted = false;
    bool open = false;
    bool paused = true;
    SDL_AudioSpec spec{};
    // SDL's audio device lock: the callback runs under it.
    std::mutex deviceLock;
};

namespace {

// The fakes use this without a null check, so a FakeSdlAudio must outlive any player that calls
// them.
FakeSdlAudio::State* current = nullptr;

SDL_bool SDLCALL SetHintWithPriority(const char* /*name*/, const char* /*value*/,
                                     SDL_HintPriority /*priority*/) {
    return SDL_TRUE;
}

int SDLCALL InitSubSystem(Uint32 /*flags*/) {
    const std::lock_guard lock(current->mutex);
    current->audioStarted = true;
    return 0;
}

void SDLCALL QuitSubSystem(Uint32 /*flags*/) {
    const std::lock_guard lock(current->mutex);
    current->audioStarted = false;
}

Uint32 SDLCALL WasInit(Uint32 /*flags*/) {
    const std::lock_guard lock(current->mutex);
    return current->audioStarted ? SDL_INIT_AUDIO : 0;
}

void SDLCALL Quit() {}

const char* SDLCALL GetCurrentAudioDriver() {
    return "fake";
}

SDL_AudioDeviceID SDLCALL OpenAudioDevice(const char* /*device*/, int /*capture*/,
                                          const SDL_AudioSpec* wanted, SDL_AudioSpec* obtained,
                                          int /*allowedChanges*/) {
    std::unique_lock lock(current->mutex);
    const std::size_t opening = ++current->openings;
    // Wakes AwaitOpening(), which can read the new count once the wait below releases the mutex.
    current->changed.notify_all();
    if (!current->changed.wait_for(lock, kPatience,
                                   [opening] { return current->openingsLet >= opening; })) {
        // The opening still succeeds from here on; only this flag tells that it was not let.
        current->gaveUp = true;
    }
    SDL_AudioSpec& spec = current->spec;
    spec = *wanted;
    spec.silence = 0;
    // For 16-bit mono a frame is 16 / 8 * 1 = 2 bytes, so 512 frames make a buffer of 1024 bytes.
    const auto frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels);
    spec.size = spec.samples * frameBytes;
    *obtained = spec;
    current->open = true;
    // As in SDL, a new device stays silent until it is unpaused.
    current->paused = true;
    return 2;  // SDL's first device; 1 is its legacy SDL_OpenAudio one
}

void SDLCALL CloseAudioDevice(SDL_AudioDeviceID /*device*/) {
    const std::lock_guard lock(current->mutex);
    current->open = false;
}

void SDLCALL PauseAudioDevice(SDL_AudioDeviceID /*device*/, int pause) {
    const std::lock_guard lock(current->mutex);
    current->paused = pause != 0;
}

SDL_AudioStatus SDLCALL GetAudioDeviceStatus(SDL_AudioDeviceID /*device*/) {
    const std::lock_guard lock(current->mutex);
    // Tested first because closing leaves `paused` as it was.
    if (!current->open) {
        return SDL_AUDIO_STOPPED;
    }
    return current->paused ? SDL_AUDIO_PAUSED : SDL_AUDIO_PLAYING;
}

void SDLCALL LockAudioDevice(SDL_AudioDeviceID /*device*/) {
    // Held across calls until the same thread unlocks it. It is not recursive, so the callback,
    // which runs under it, must not take it again.
    current->deviceLock.lock();
}

void SDLCALL UnlockAudioDevice(SDL_AudioDeviceID /*device*/) {
    current->deviceLock.unlock();
}

}  // namespace

FakeSdlAudio::FakeSdlAudio() : state_(std::make_unique<State>()) {
    current = state_.get();
    api_.SetHintWithPriority = &SetHintWithPriority;
    api_.InitSubSystem = &InitSubSystem;
    api_.QuitSubSystem = &QuitSubSystem;
    api_.WasInit = &WasInit;
    api_.Quit = &Quit;
    api_.GetCurrentAudioDriver = &GetCurrentAudioDriver;
    api_.OpenAudioDevice = &OpenAudioDevice;
    api_.CloseAudioDevice = &CloseAudioDevice;
    api_.PauseAudioDevice = &PauseAudioDevice;
    api_.GetAudioDeviceStatus = &GetAudioDeviceStatus;
    api_.LockAudioDevice = &LockAudioDevice;
    api_.UnlockAudioDevice = &UnlockAudioDevice;
    api_.RWFromConstMem = &::SDL_RWFromConstMem;
    api_.LoadWAV_RW = &::SDL_LoadWAV_RW;
    api_.FreeWAV = &::SDL_FreeWAV;
    api_.BuildAudioCVT = &::SDL_BuildAudioCVT;
    api_.ConvertAudio = &::SDL_ConvertAudio;
    api_.TLSCleanup = &::SDL_TLSCleanup;
}

FakeSdlAudio::~FakeSdlAudio() {
    current = nullptr;
}

bool FakeSdlAudio::AwaitOpening() {
    std::unique_lock lock(state_->mutex);
    // With one opening made and none let, 1 > 0 returns at once, even if the opening came before
    // this call.
    return state_->changed.wait_for(lock, kPatience,
                                    [this] { return state_->openings > state_->openingsLet; });
}

void FakeSdlAudio::LetOpen() {
    {
        const std::lock_guard lock(state_->mutex);
        ++state_->openingsLet;
    }
    state_->changed.notify_all();
}

bool FakeSdlAudio::NoOpeningGaveUp() const {
    const std::lock_guard lock(state_->mutex);
    return !state_->gaveUp;
}

bool FakeSdlAudio::DeviceOpen() const {
    const std::lock_guard lock(state_->mutex);
    return state_->open;
}

SDL_AudioSpec FakeSdlAudio::Format() const {
    const std::lock_guard lock(state_->mutex);
    return state_->spec;
}

std::vector<std::uint8_t> FakeSdlAudio::NextBuffer() {
    SDL_AudioSpec spec{};
    {
        // The state mutex is released before the callback runs. Holding both locks here could
        // deadlock with a player thread that calls another fake while it holds the device lock.
        const std::lock_guard lock(state_->mutex);
        if (!state_->open || state_->paused) {
            return {};
        }
        spec = state_->spec;
    }
    std::vector<std::uint8_t> buffer(spec.size);
    const std::lock_guard lock(state_->deviceLock);
    spec.callback(spec.userdata, buffer.data(), static_cast<int>(buffer.size()));
    return buffer;
}

bool FakeSdlAudio::Shut() const {
    const std::lock_guard lock(state_->mutex);
    // Also true before a player has started anything, so it tells something only after an opening.
    return !state_->open && !state_->audioStarted;
}

}  // namespace zenthoria::assets::testing
