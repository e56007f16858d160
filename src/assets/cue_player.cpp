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
#include <deque>
#include <functional>
#include <future>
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

class CuePlayer::Impl {
  public:
    explicit Impl(std::function<const detail::SdlAudioApi*()> loadSdl);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void Play(std::string_view name, bool wait);
    bool HasDevice();

  private:
    // What the player's thread did with a cue: started it on the device, or, without one, only
    // gave its length to wait.
    struct Started {
        Clock::duration length{};
        bool onDevice = false;
    };

    // On the thread that made the player.
    void Post(std::function<void()> request);
    template <typename Request>
    auto Ask(Request request);
    void WaitUntilHeard(std::uint64_t ticket, Clock::time_point started, Clock::duration length);

    // On the player's thread, which alone calls SDL.
    void Serve();
    std::function<void()> NextRequest();
    void Open(const detail::SdlAudioApi* sdl);
    void Shut();
    std::optional<Started> Start(const std::string& name, std::uint64_t ticket);
    bool DeviceRunning() const;
    void Reopen();
    void CloseWhenSilentAfter(Clock::duration delay, Clock::duration hold);
    void CloseIfSilent();
    static void SDLCALL FillBuffer(void* self, Uint8* buffer, int size);
    void Fill(Uint8* buffer, std::size_t size);
    const CueClip* Find(std::string_view name);
    Clock::duration BytesToDuration(std::size_t bytes) const;

    // Owned by the thread that made the player.
    //
    // The device is closed while no cue plays, so that its thread does not wake every buffer;
    // it is opened again, in the same format, for the next cue. Null without an event loop to
    // run it: then the device stays open until the player goes.
    std::unique_ptr<QTimer> closeTimer_;
    std::uint64_t lastTicket_ = 0;

    // Requests to the player's thread, carried out one at a time in the order they were made.
    std::mutex requestsMutex_;
    std::condition_variable requestMade_;
    std::deque<std::function<void()>> requests_;
    bool leaving_ = false;

    // Owned by the player's thread.
    const detail::SdlAudioApi* sdl_ = nullptr;
    bool audioStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec output_{};
    std::size_t frameBytes_ = 0;
    // How long after the callback has filled a buffer its first sample is heard. Set when the
    // device first opens, before any cue starts; a waiter reads it once its cue has started.
    Clock::duration latency_{};
    bool closedWhileSilent_ = false;
    // Decoded on first use; a cue that failed to decode stays null and is not tried again.
    std::map<std::string, std::unique_ptr<CueClip>, std::less<>> clips_;

    // Shared with the device's thread under SDL's audio device lock.
    const CueClip* playing_ = nullptr;
    std::size_t position_ = 0;
    std::uint64_t playingTicket_ = 0;

    // When the last cue to be used up will have been heard to its end.
    std::mutex endMutex_;
    std::condition_variable endReached_;
    std::uint64_t endedTicket_ = 0;
    Clock::time_point endTime_{};

    std::thread thread_;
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

CuePlayer::Impl::Impl(std::function<const detail::SdlAudioApi*()> loadSdl) {
    if (QCoreApplication::instance() != nullptr) {
        closeTimer_ = std::make_unique<QTimer>();
        closeTimer_->setSingleShot(true);
        // Behind the cues asked for before it; a cue asked for after it opens the device again.
        QObject::connect(closeTimer_.get(), &QTimer::timeout,
                         [this] { Post([this] { CloseIfSilent(); }); });
    }
    // Loading SDL and opening the device take tens of milliseconds, which the caller does not
    // wait for; the cues asked for meanwhile wait behind it.
    Post([this, loadSdl = std::move(loadSdl)] { Open(loadSdl()); });
    thread_ = std::thread([this] { Serve(); });
}

CuePlayer::Impl::~Impl() {
    {
        const std::lock_guard lock(requestsMutex_);
        leaving_ = true;  // what is still asked for is dropped: the closing device would cut it
    }
    requestMade_.notify_one();
    thread_.join();
}

void CuePlayer::Impl::Post(std::function<void()> request) {
    {
        const std::lock_guard lock(requestsMutex_);
        requests_.push_back(std::move(request));
    }
    requestMade_.notify_one();
}

// Only the thread that made the player asks, and only it ends the player: the request is carried
// out before the player goes.
template <typename Request>
auto CuePlayer::Impl::Ask(Request request) {
    std::packaged_task task(std::move(request));
    auto answer = task.get_future();
    Post([&task] { task(); });
    return answer.get();
}

// Blocked on requestMade_ while nothing is asked: the player's thread never wakes on its own.
void CuePlayer::Impl::Serve() {
    while (const std::function<void()> request = NextRequest()) {
        try {
            request();
        } catch (...) {
            // as Play: a cue that cannot be played is simply not heard
        }
    }
    Shut();
}

std::function<void()> CuePlayer::Impl::NextRequest() {
    std::unique_lock lock(requestsMutex_);
    requestMade_.wait(lock, [this] { return leaving_ || !requests_.empty(); });
    if (leaving_) {
        return nullptr;
    }
    std::function<void()> request = std::move(requests_.front());
    requests_.pop_front();
    return request;
}

void CuePlayer::Impl::Open(const detail::SdlAudioApi* sdl) {
    sdl_ = sdl;
    if (sdl_ == nullptr) {
        return;  // SDL cannot be loaded: no sound, the cue lengths come from the files
    }
    // Before SDL starts: it would otherwise catch SIGINT and SIGTERM itself, and the game would
    // no longer end on them.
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
    CloseWhenSilentAfter(Clock::duration::zero(), kHoldAfterOpening);
}

void CuePlayer::Impl::Shut() {
    if (device_ != 0) {
        sdl_->CloseAudioDevice(device_);  // returns once the device's thread has stopped
    }
    if (audioStarted_) {
        sdl_->QuitSubSystem(SDL_INIT_AUDIO);
        if (sdl_->WasInit(SDL_INIT_EVERYTHING) == 0) {
            sdl_->Quit();  // nothing else uses SDL: free what it keeps, such as the hints
        }
    }
    if (sdl_ != nullptr) {
        // What SDL keeps for each thread, such as its last error, outlives the thread otherwise.
        sdl_->TLSCleanup();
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
    QTimer* const timer = closeTimer_.get();
    if (timer == nullptr) {
        return;
    }
    const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(delay + hold);
    // A timer runs on the thread that made it: started there, by its event loop.
    QMetaObject::invokeMethod(
        timer, [timer, timeout] { timer->start(timeout); }, Qt::QueuedConnection);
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
    sdl_->CloseAudioDevice(device_);  // returns once the device's thread has stopped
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
    const Clock::time_point asked = Clock::now();
    const std::uint64_t ticket = ++lastTicket_;
    auto start = [this, name = std::string(name), ticket] { return Start(name, ticket); };
    if (!wait) {
        // Even a device closed while silent is reopened without holding up the caller.
        Post(std::move(start));
        return;
    }
    const std::optional<Started> started = Ask(std::move(start));
    if (!started) {
        return;  // an unknown cue: nothing to wait for
    }
    if (!started->onDevice) {
        std::this_thread::sleep_until(asked + started->length);
        return;
    }
    WaitUntilHeard(ticket, asked, started->length);
}

bool CuePlayer::Impl::HasDevice() {
    return Ask([this] { return DeviceRunning() || closedWhileSilent_; });
}

std::optional<CuePlayer::Impl::Started> CuePlayer::Impl::Start(const std::string& name,
                                                               std::uint64_t ticket) {
    const CueClip* clip = Find(name);
    if (clip == nullptr) {
        return std::nullopt;
    }
    if (closedWhileSilent_) {
        Reopen();
    }
    // No device (never opened, or lost: a headset unplugged), or nothing decoded to play.
    if (!DeviceRunning() || clip->samples.empty()) {
        return Started{clip->length, false};
    }
    sdl_->LockAudioDevice(device_);
    playing_ = clip;  // cuts whatever still plays, at the next buffer
    position_ = 0;
    playingTicket_ = ticket;
    sdl_->UnlockAudioDevice(device_);
    CloseWhenSilentAfter(clip->length + latency_, kHoldAfterCue);
    return Started{clip->length, true};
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
        // Asked without holding endMutex_, which the device's thread takes inside SDL's locks.
        if (Clock::now() >= giveUp || !Ask([this] { return DeviceRunning(); })) {
            // The device stopped taking samples: keep the cue's timing, never hang on it.
            std::this_thread::sleep_until(started + length);
            return;
        }
    }
}

// SDL is loaded on the player's thread too.
CuePlayer::CuePlayer() : impl_(std::make_unique<Impl>(&detail::SdlAudio)) {}

CuePlayer::CuePlayer(const detail::SdlAudioApi* sdl)
    : impl_(std::make_unique<Impl>([sdl] { return sdl; })) {}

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

}  // namespace zenthoria::assets
