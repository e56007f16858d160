#include "assets/cue_player.h"

#define SDL_MAIN_HANDLED  // we own main(); SDL only plays sound here
#include <SDL.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "assets/asset_error.h"
#include "assets/cue_clip.h"
#include "assets/embedded_resources.h"
#include "assets/sdl_audio_api.h"
#include "assets/wave_length.h"

namespace zenthoria::assets {

using detail::CueClip;
using Clock = std::chrono::steady_clock;

class CuePlayer::Impl {
  public:
    explicit Impl(const detail::SdlAudioApi* sdl);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void Play(std::string_view name, bool wait);
    bool HasDevice() const { return DeviceRunning() || closedWhileSilent_; }

  private:
    bool DeviceRunning() const;
    void Reopen();
    void CloseWhenSilentAfter(Clock::duration delay, Clock::duration hold);
    void CloseIfSilent();
    void WaitUntilHeard(std::uint64_t ticket, Clock::time_point started, Clock::duration length);
    static void SDLCALL FillBuffer(void* self, Uint8* buffer, int size);
    void Fill(Uint8* buffer, std::size_t size);
    const CueClip* Find(std::string_view name);
    Clock::duration BytesToDuration(std::size_t bytes) const;

    const detail::SdlAudioApi* sdl_;
    bool audioStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec output_{};
    std::size_t frameBytes_ = 0;
    // How long after the callback has filled a buffer its first sample is heard.
    Clock::duration latency_{};
    // The device is closed while no cue plays, so that its thread does not wake every buffer;
    // it is opened again, in the same format, for the next cue. Null without an event loop to
    // run it: then the device stays open until the player goes.
    std::unique_ptr<QTimer> closeTimer_;
    bool closedWhileSilent_ = false;
    // Decoded on first use; a cue that failed to decode stays null and is not tried again.
    std::map<std::string, std::unique_ptr<CueClip>, std::less<>> clips_;
    std::uint64_t lastTicket_ = 0;

    // Shared with the audio thread under SDL's audio device lock.
    const CueClip* playing_ = nullptr;
    std::size_t position_ = 0;
    std::uint64_t playingTicket_ = 0;

    // When the last cue to be used up will have been heard to its end.
    std::mutex endMutex_;
    std::condition_variable endReached_;
    std::uint64_t endedTicket_ = 0;
    Clock::time_point endTime_{};
};

namespace {

// What a waited cue may run past its length before the waiter gives up on a stalled device, and
// how often it checks meanwhile that the device is still there.
constexpr auto kStalledDeviceMargin = std::chrono::seconds(1);
constexpr auto kDeviceCheckInterval = std::chrono::milliseconds(100);

// 22050 Hz mono is what six of the seven cues are recorded in; 512 frames (23 ms) keep a cut
// quick. A device that wants another format gets it, and each cue is converted once.
SDL_AudioSpec WantedFormat() {
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    return wanted;
}

// How long the device stays open once it has been opened, and after a cue has been heard. While
// the player plays, turns follow each other within a few seconds, and reopening the device would
// delay the card of each first press; a player who stops leaves no thread waking for nothing.
constexpr auto kHoldAfterOpening = std::chrono::milliseconds(500);
constexpr auto kHoldAfterCue = std::chrono::seconds(3);

// The disk and dummy drivers hand each buffer on as soon as it is filled, and pace themselves by
// sleeping afterwards; a real device first plays out the buffer it already holds.
Clock::duration DeviceLatency(const detail::SdlAudioApi& sdl, const SDL_AudioSpec& output) {
    const char* driver = sdl.GetCurrentAudioDriver();
    const std::string_view name = driver != nullptr ? driver : "";
    if (name == "disk" || name == "dummy") {
        return Clock::duration::zero();
    }
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(output.samples) / output.freq));
}

}  // namespace

CuePlayer::Impl::Impl(const detail::SdlAudioApi* sdl) : sdl_(sdl) {
    // Before SDL starts: it would otherwise catch SIGINT and SIGTERM itself, and the game would
    // no longer end on them.
    if (sdl_ == nullptr) {
        return;  // SDL cannot be loaded: no sound, the cue lengths come from the files
    }
    sdl_->SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;  // no usable audio driver: silent timing only
    }
    audioStarted_ = true;
    SDL_AudioSpec wanted = WantedFormat();
    wanted.callback = &Impl::FillBuffer;
    wanted.userdata = this;
    device_ = sdl_->OpenAudioDevice(nullptr, 0, &wanted, &output_, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device_ == 0) {
        return;
    }
    frameBytes_ = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(output_.format) / 8) *
                  static_cast<std::size_t>(output_.channels);
    latency_ = DeviceLatency(*sdl_, output_);
    // Devices open paused; from now on the callback runs, filling silence until a cue plays.
    sdl_->PauseAudioDevice(device_, 0);
    if (QCoreApplication::instance() != nullptr) {
        closeTimer_ = std::make_unique<QTimer>();
        closeTimer_->setSingleShot(true);
        QObject::connect(closeTimer_.get(), &QTimer::timeout, [this] { CloseIfSilent(); });
        CloseWhenSilentAfter(Clock::duration::zero(), kHoldAfterOpening);
    }
}

CuePlayer::Impl::~Impl() {
    if (device_ != 0) {
        sdl_->CloseAudioDevice(device_);  // returns once the audio thread has stopped
    }
    if (audioStarted_) {
        sdl_->QuitSubSystem(SDL_INIT_AUDIO);
        if (sdl_->WasInit(SDL_INIT_EVERYTHING) == 0) {
            sdl_->Quit();  // nothing else uses SDL: free what it keeps, such as the hints
        }
    }
}

Clock::duration CuePlayer::Impl::BytesToDuration(std::size_t bytes) const {
    const double frames = static_cast<double>(bytes / frameBytes_);
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(frames / output_.freq));
}

void SDLCALL CuePlayer::Impl::FillBuffer(void* self, Uint8* buffer, int size) {
    static_cast<Impl*>(self)->Fill(buffer, static_cast<std::size_t>(size));
}

void CuePlayer::Impl::Fill(Uint8* buffer, std::size_t size) {
    if (playing_ == nullptr) {
        std::memset(buffer, output_.silence, size);
        return;
    }
    const std::size_t left = playing_->samples.size() - position_;
    const std::size_t taken = std::min(size, left);
    std::memcpy(buffer, playing_->samples.data() + position_, taken);
    std::memset(buffer + taken, output_.silence, size - taken);
    position_ += taken;
    if (position_ < playing_->samples.size()) {
        return;
    }
    playing_ = nullptr;
    {
        const std::lock_guard lock(endMutex_);
        endedTicket_ = playingTicket_;
        endTime_ = Clock::now() + latency_ + BytesToDuration(taken);
    }
    endReached_.notify_all();
}

const CueClip* CuePlayer::Impl::Find(std::string_view name) {
    const auto known = clips_.find(name);
    if (known != clips_.end()) {
        return known->second.get();
    }
    std::unique_ptr<CueClip> clip;
    try {
        const std::span<const std::byte> wave = EmbeddedBytes("WAVE", name);
        if (sdl_ != nullptr) {
            // Converted to the format the device had when it was open, also while it is closed.
            const SDL_AudioSpec* format = frameBytes_ != 0 ? &output_ : nullptr;
            clip = detail::DecodeCue(wave, format);
        }
        if (clip == nullptr) {
            // Not decoded: silent, but as long as the file says, so that the game keeps its pace.
            if (const auto length = detail::RecordedWaveLength(wave)) {
                clip = std::make_unique<CueClip>();
                clip->length = *length;
            }
        }
    } catch (const AssetError&) {
        // an unknown cue is remembered as one that plays nothing
    }
    return clips_.emplace(std::string(name), std::move(clip)).first->second.get();
}

bool CuePlayer::Impl::DeviceRunning() const {
    return device_ != 0 && sdl_->GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
}

void CuePlayer::Impl::CloseWhenSilentAfter(Clock::duration delay, Clock::duration hold) {
    if (closeTimer_) {
        closeTimer_->start(std::chrono::ceil<std::chrono::milliseconds>(delay + hold));
    }
}

void CuePlayer::Impl::CloseIfSilent() {
    if (device_ == 0) {
        return;
    }
    sdl_->LockAudioDevice(device_);
    const bool silent = playing_ == nullptr;
    sdl_->UnlockAudioDevice(device_);
    if (!silent) {
        CloseWhenSilentAfter(Clock::duration::zero(), kHoldAfterOpening);
        return;
    }
    sdl_->CloseAudioDevice(device_);  // returns once the audio thread has stopped
    device_ = 0;
    closedWhileSilent_ = true;
}

// In the format it had, which the cues were converted to: SDL converts if the device changed.
void CuePlayer::Impl::Reopen() {
    closedWhileSilent_ = false;
    SDL_AudioSpec wanted = output_;
    wanted.callback = &Impl::FillBuffer;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = sdl_->OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ != 0) {
        // Its thread starts filling buffers at once: the cue begins within one buffer.
        sdl_->PauseAudioDevice(device_, 0);
    }
}

void CuePlayer::Impl::Play(std::string_view name, bool wait) {
    const CueClip* clip = Find(name);
    if (clip == nullptr) {
        return;
    }
    const Clock::time_point started = Clock::now();
    if (closedWhileSilent_) {
        Reopen();
    }
    // No device (never opened, or lost: a headset unplugged), or nothing decoded to play.
    if (!DeviceRunning() || clip->samples.empty()) {
        if (wait) {
            std::this_thread::sleep_until(started + clip->length);
        }
        return;
    }

    const std::uint64_t ticket = ++lastTicket_;
    sdl_->LockAudioDevice(device_);
    playing_ = clip;  // cuts whatever still plays, at the next buffer
    position_ = 0;
    playingTicket_ = ticket;
    sdl_->UnlockAudioDevice(device_);
    CloseWhenSilentAfter(clip->length + latency_, kHoldAfterCue);
    if (wait) {
        WaitUntilHeard(ticket, started, clip->length);
    }
}

void CuePlayer::Impl::WaitUntilHeard(std::uint64_t ticket, Clock::time_point started,
                                     Clock::duration length) {
    const Clock::time_point giveUp = started + length + latency_ + kStalledDeviceMargin;
    for (;;) {
        {
            std::unique_lock lock(endMutex_);
            if (endReached_.wait_for(lock, kDeviceCheckInterval,
                                     [&] { return endedTicket_ == ticket; })) {
                const Clock::time_point end = endTime_;
                lock.unlock();
                std::this_thread::sleep_until(end);
                return;
            }
        }
        // Asked without holding endMutex_, which the audio thread takes inside SDL's locks.
        if (Clock::now() >= giveUp || !DeviceRunning()) {
            // The device stopped taking samples: keep the cue's timing, never hang on it.
            std::this_thread::sleep_until(started + length);
            return;
        }
    }
}

CuePlayer::CuePlayer() : CuePlayer(detail::SdlAudio()) {}

CuePlayer::CuePlayer(const detail::SdlAudioApi* sdl) : impl_(std::make_unique<Impl>(sdl)) {}

CuePlayer::~CuePlayer() = default;

void CuePlayer::Play(std::string_view name, bool wait) noexcept {
    try {
        impl_->Play(name, wait);
    } catch (...) {
        // Play reports nothing: a cue that cannot be played is simply not heard.
    }
}

bool CuePlayer::HasDevice() const noexcept {
    return impl_->HasDevice();
}

}  // namespace zenthoria::assets
