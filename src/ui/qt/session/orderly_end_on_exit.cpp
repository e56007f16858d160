#include "ui/qt/session/orderly_end_on_exit.h"

#include <pthread.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "ui/qt/error_box.h"

namespace zenthoria::ui {
namespace {

enum class Phase { kIdle, kArmed, kEnding, kEnded };

// Written on the GUI thread while no other thread can end the game (before arming, after
// disarming); read by any thread that ends the process.
struct Guard {
    std::atomic<Phase> phase{Phase::kIdle};
    pid_t gamePid = 0;  // children forked by libraries end as they please
    pthread_t guiThread{};
    int wake[2] = {-1, -1};  // another thread asks the GUI thread to end the game
    std::function<void()> saveRunCounter;
};

Guard& TheGuard() {
    static Guard guard;
    return guard;
}

[[noreturn]] void EndProcess(int status) {
    ::syscall(SYS_exit_group, status);
    for (;;) {
    }
}

void WriteToStandardError(const QString& caption, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(),
                 text.toLocal8Bit().constData());
}

// On the GUI thread, with the display gone: the save alone, then the end. The windows are left as
// they are: there is no display to take them from, and taking them down would call into the
// toolkit's broken connection.
[[noreturn]] void EndOnGuiThread() {
    Guard& guard = TheGuard();
    Phase armed = Phase::kArmed;
    if (guard.phase.compare_exchange_strong(armed, Phase::kEnding)) {
        SetErrorBoxPresenter(WriteToStandardError);
        guard.saveRunCounter();
        guard.phase = Phase::kEnded;
    }
    std::fflush(nullptr);
    EndProcess(0);
}

bool IsGameProcess() {
    return TheGuard().gamePid == ::getpid();
}

void EndBeforeExitHandlers() {
    if (TheGuard().phase == Phase::kArmed && IsGameProcess()) {
        // What the rest of exit() would do (other handlers, static destructors) may touch the
        // broken display; the game ends here.
        EndOnGuiThread();
    }
}

// Called for every immediate end of the process: the one the toolkit chooses, and the game's own.
void EndInOrderInstead() noexcept {
    Guard& guard = TheGuard();
    const Phase phase = guard.phase;
    if (phase == Phase::kIdle || !IsGameProcess()) {
        return;
    }
    if (phase == Phase::kEnded) {
        std::fflush(nullptr);
        EndProcess(0);
    }
    if (::pthread_equal(::pthread_self(), guard.guiThread) != 0) {
        EndOnGuiThread();
    }
    // Another thread (Qt 6.4 and 6.5 end from their frame-event thread; from 6.6 on that thread
    // hands the broken connection to the GUI thread, which ends here itself). The game's state
    // belongs to the GUI thread: wake it, in case its event loop runs, and wait until the counter
    // is saved, by the wake-up or by the end of main(), then end the process. Waiting for ever
    // would hang the end: the toolkit's teardown after main() waits for this thread. Only
    // async-signal-safe calls: this thread may hold any lock.
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(guard.wake[0], &byte, 1);
    constexpr timespec kLookAgain{0, 10'000'000};
    while (guard.phase != Phase::kEnded) {
        ::nanosleep(&kLookAgain, nullptr);
    }
    EndProcess(0);
}

}  // namespace

OrderlyEndOnExit::OrderlyEndOnExit(std::function<void()> saveRunCounter) {
    Guard& guard = TheGuard();
    static const bool registered = std::atexit(EndBeforeExitHandlers) == 0;
    if (!registered || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, guard.wake) != 0) {
        return;  // the game still runs; a lost display just ends it the toolkit's way
    }
    auto* notifier =
        new QSocketNotifier(guard.wake[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { EndOnGuiThread(); });

    guard.saveRunCounter = std::move(saveRunCounter);
    guard.gamePid = ::getpid();
    guard.guiThread = ::pthread_self();
    guard.phase = Phase::kArmed;
}

void OrderlyEndOnExit::GameEnded() {
    Phase armed = Phase::kArmed;
    TheGuard().phase.compare_exchange_strong(armed, Phase::kEnded);
}

OrderlyEndOnExit::~OrderlyEndOnExit() {
    // Destroyed at the end of main(): the windows are gone and the counter saved. The toolkit's
    // teardown still follows, and a broken display may end it early; that end is the game's.
    GameEnded();
}

}  // namespace zenthoria::ui

// The C library's immediate end, as the game's process sees it: Qt's Wayland plugin ends the
// process with _exit() when the compositor's connection breaks, past every exit handler. The
// executable exports this definition, so the plugin's call comes here first (see CMakeLists.txt).
extern "C" [[noreturn]] void _exit(int status) {
    zenthoria::ui::EndInOrderInstead();
    ::syscall(SYS_exit_group, status);
    for (;;) {
    }
}
