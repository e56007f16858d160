#include "assets/cue_player.h"

#define SDL_MAIN_HANDLED  // we own main(); SDL only plays sound here
#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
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

namespace {

// How long the device stays open after a cue. While open, its thread wakes for every buffer, some
// forty times a second; closed, nothing in the player wakes. Reopening it costs the next cue the
// time a sound server takes to open a stream (tens of milliseconds on a desktop, heard as a late
// click), so it stays open through the pauses of a game in play: a turn comes every second or
// two, a long look at the board takes a few seconds. Ten seconds without a turn means the player
// has stepped away.
constexpr auto kHoldAfterCue = std::chrono::seconds(10);

// What a waited cue may run past its length before the player gives up on a stalled device, and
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

class CuePlayer::Impl {
  public:
    Impl(const detail::SdlAudioApi* (*loadSdl)(), const detail::SdlAudioApi* sdl,
         Clock::duration hold);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void Play(std::string_view name, bool wait);
    bool HasDevice();
    bool DeviceOpen();

  private:
    struct Request {
        std::string name;
        std::uint64_t ticket = 0;
        bool wait = false;
        Clock::time_point asked;
    };

    // On the player's thread, which alone calls SDL.
    void Run(const detail::SdlAudioApi* sdl);
    void StartAudio();
    void Shut();
    bool Open();
    void Close();
    void CloseIfSilent();
    bool DeviceRunning() const;
    void Serve(const Request& request);
    Clock::time_point WhenHeard(const Request& request, Clock::duration length);
    const CueClip* Find(std::string_view name);
    Clock::duration BytesToDuration(std::size_t bytes) const;

    // On the device's thread.
    static void SDLCALL FillBuffer(void* self, Uint8* buffer, int size);
    void Fill(Uint8* buffer, std::size_t size);

    const Clock::duration hold_;

    // Shared by the caller, the player's thread and the device's thread; no SDL call is made
    // while it is held, since the device's thread takes it inside SDL's device lock.
    std::mutex mutex_;
    std::condition_variable changed_;
    // The latest cue asked for and not yet started: a newer one replaces it, as it would cut it.
    std::optional<Request> pending_;
    bool busy_ = true;  // the player's thread is starting, or carrying out a request
    bool leaving_ = false;
    std::uint64_t lastTicket_ = 0;
    std::uint64_t servedTicket_ = 0;  // a waited cue is served once it has been heard
    std::uint64_t heardTicket_ = 0;   // the cue that last played to its end, and when it is heard
    Clock::time_point heardAt_{};
    // What the player's thread last made of the device, for the caller to ask.
    bool deviceOpen_ = false;
    bool hasDevice_ = false;

    // Owned by the player's thread.
    const detail::SdlAudioApi* sdl_ = nullptr;
    bool audioStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    bool deviceWorks_ = false;
    Clock::time_point closeAt_{};
    // The format the device first opened in, which every cue is converted to and every later
    // opening asks for; frameBytes_ is 0 until then.
    SDL_AudioSpec output_{};
    std::size_t frameBytes_ = 0;
    // How long after the callback has filled a buffer its first sample is heard.
    Clock::duration latency_{};
    // Decoded on first use; a cue that failed to decode stays null and is not tried again.
    std::map<std::string, std::unique_ptr<CueClip>, std::less<>> clips_;

    // Shared with the device's thread under SDL's device lock.
    const CueClip* playing_ = nullptr;
    std::size_t position_ = 0;
    std::uint64_t playingTicket_ = 0;

    std::thread thread_;
};

// Loading SDL and opening the device take tens of milliseconds, which the caller does not wait
// for; a cue asked for meanwhile starts once the device is open.
CuePlayer::Impl::Impl(const detail::SdlAudioApi* (*loadSdl)(), const detail::SdlAudioApi* sdl,
                      Clock::duration hold)
    : hold_(hold) {
    thread_ = std::thread([this, loadSdl, sdl] { Run(loadSdl != nullptr ? loadSdl() : sdl); });
}

CuePlayer::Impl::~Impl() {
    {
        const std::lock_guard lock(mutex_);
        leaving_ = true;  // a cue not yet started is dropped: the closing device would cut it
    }
    changed_.notify_all();
    thread_.join();
}

void CuePlayer::Impl::Run(const detail::SdlAudioApi* sdl) {
    sdl_ = sdl;
    StartAudio();
    std::unique_lock lock(mutex_);
    for (;;) {
        deviceOpen_ = device_ != 0;
        hasDevice_ = deviceWorks_;
        busy_ = false;
        changed_.notify_all();
        // Asleep while nothing is asked and the device is closed: the player never wakes by itself.
        const auto asked = [this] { return leaving_ || pending_.has_value(); };
        if (device_ != 0) {
            changed_.wait_until(lock, closeAt_, asked);
        } else {
            changed_.wait(lock, asked);
        }
        if (leaving_) {
            break;
        }
        busy_ = true;
        std::optional<Request> request = std::move(pending_);
        pending_.reset();
        lock.unlock();
        try {
            if (request) {
                Serve(*request);
            } else {
                CloseIfSilent();
            }
        } catch (...) {
            // as Play: a cue that cannot be played is simply not heard
        }
        lock.lock();
        if (request) {
            servedTicket_ = request->ticket;
        }
    }
    lock.unlock();
    Shut();
}

// Opens the device once, to learn its format and whether there is one, and closes it again as
// soon as nothing is asked of it: the first cue opens it again.
void CuePlayer::Impl::StartAudio() {
    if (sdl_ == nullptr) {
        return;  // SDL cannot be loaded: no sound, the cue lengths come from the files
    }
    if (sdl_->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;  // no usable audio driver: silent timing only
    }
    audioStarted_ = true;
    if (Open()) {
        closeAt_ = Clock::now();
    }
}

void CuePlayer::Impl::Shut() {
    Close();
    if (audioStarted_) {
        sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (sdl_ != nullptr) {
        // What SDL keeps for each thread, such as its last error, outlives the thread otherwise.
        sdl_->TLSCleanup();
    }
}

bool CuePlayer::Impl::Open() {
    const bool formatKnown = frameBytes_ != 0;
    SDL_AudioSpec wanted = formatKnown ? output_ : WantedFormat();
    wanted.callback = &Impl::FillBuffer;
    wanted.userdata = this;
    // The first opening gives the format, filled in before the device's thread starts to read
    // it; later ones keep that format, which the cues were converted to: SDL converts if the
    // device changed meanwhile.
    SDL_AudioSpec obtained{};
    device_ = sdl_->OpenAudioDevice(nullptr, 0, &wanted, formatKnown ? &obtained : &output_,
                                    formatKnown ? 0 : SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device_ == 0) {
        deviceWorks_ = false;
        return false;
    }
    if (!formatKnown) {
        frameBytes_ = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(output_.format) / 8) *
                      static_cast<std::size_t>(output_.channels);
        latency_ = DeviceLatency(*sdl_, output_);
    }
    // Devices open paused; from now on the callback runs, filling silence until a cue plays.
    sdl_->PauseAudioDevice(device_, 0);
    deviceWorks_ = DeviceRunning();
    return true;
}

void CuePlayer::Impl::Close() {
    if (device_ != 0) {
        sdl_->CloseAudioDevice(device_);  // returns once the device's thread has stopped
        device_ = 0;
        playing_ = nullptr;
    }
}

// A device that was lost (a headset unplugged) is closed too: the next cue opens the one there is
// then.
void CuePlayer::Impl::CloseIfSilent() {
    if (DeviceRunning()) {
        sdl_->LockAudioDevice(device_);
        const bool silent = playing_ == nullptr;
        sdl_->UnlockAudioDevice(device_);
        if (!silent) {
            closeAt_ = Clock::now() + kDeviceCheckInterval;
            return;
        }
    }
    Close();
}

bool CuePlayer::Impl::DeviceRunning() const {
    return device_ != 0 && sdl_->GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
}

void CuePlayer::Impl::Serve(const Request& request) {
    const CueClip* clip = Find(request.name);
    if (clip == nullptr) {
        return;  // an unknown cue: nothing to play, nothing to wait for
    }
    Clock::time_point end = request.asked + clip->length;
    if (!clip->samples.empty() && (device_ != 0 || Open())) {
        if (DeviceRunning()) {
            sdl_->LockAudioDevice(device_);
            playing_ = clip;  // cuts whatever still plays, at the next buffer
            position_ = 0;
            playingTicket_ = request.ticket;
            sdl_->UnlockAudioDevice(device_);
            closeAt_ = request.asked + clip->length + latency_ + hold_;
            if (!request.wait) {
                return;
            }
            end = WhenHeard(request, clip->length);
        } else {
            deviceWorks_ = false;
            Close();
        }
    }
    // Without a device, or with one that stopped taking samples, a waited cue keeps its timing.
    if (request.wait) {
        std::this_thread::sleep_until(end);
    }
}

// When the cue will have been heard to its end, as the device's thread tells once it has handed
// the last samples on; or, should the device stop taking samples, when it would have been.
Clock::time_point CuePlayer::Impl::WhenHeard(const Request& request, Clock::duration length) {
    const Clock::time_point giveUp = request.asked + length + latency_ + kStalledDeviceMargin;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (changed_.wait_for(lock, kDeviceCheckInterval,
                                  [&] { return heardTicket_ == request.ticket; })) {
                return heardAt_;
            }
        }
        if (!DeviceRunning()) {
            deviceWorks_ = false;
            Close();
            return request.asked + length;
        }
        if (Clock::now() >= giveUp) {
            return request.asked + length;
        }
    }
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
            clip = detail::DecodeCue(wave, frameBytes_ != 0 ? &output_ : nullptr);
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
        const std::lock_guard lock(mutex_);
        heardTicket_ = playingTicket_;
        heardAt_ = Clock::now() + latency_ + BytesToDuration(taken);
    }
    changed_.notify_all();
}

void CuePlayer::Impl::Play(std::string_view name, bool wait) {
    const Clock::time_point asked = Clock::now();
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = ++lastTicket_;
    pending_ = Request{std::string(name), ticket, wait, asked};
    changed_.notify_all();
    if (wait) {
        changed_.wait(lock, [&] { return servedTicket_ >= ticket; });
    }
}

bool CuePlayer::Impl::HasDevice() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_ && !pending_; });
    return hasDevice_;
}

bool CuePlayer::Impl::DeviceOpen() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_ && !pending_; });
    return deviceOpen_;
}

// SDL is loaded on the player's thread too.
CuePlayer::CuePlayer() : impl_(std::make_unique<Impl>(&detail::SdlAudio, nullptr, kHoldAfterCue)) {}

CuePlayer::CuePlayer(const detail::SdlAudioApi* sdl, std::chrono::milliseconds hold)
    : impl_(std::make_unique<Impl>(nullptr, sdl, hold)) {}

CuePlayer::~CuePlayer() = default;

void CuePlayer::Play(std::string_view name, bool wait) noexcept {
    try {
        impl_->Play(name, wait);
    } catch (...) {
        // Play reports nothing: a cue that cannot be played is simply not heard.
    }
}

bool CuePlayer::HasDevice() const noexcept {
    try {
        return impl_->HasDevice();
    } catch (...) {
        return false;
    }
}

bool CuePlayer::DeviceOpen() const noexcept {
    try {
        return impl_->DeviceOpen();
    } catch (...) {
        return false;
    }
}

}  // namespace zenthoria::assets
