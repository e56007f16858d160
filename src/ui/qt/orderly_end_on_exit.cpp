#include "ui/qt/orderly_end_on_exit.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "ui/qt/error_box.h"

namespace zenthoria::ui {
namespace {

std::function<void()>& PendingShutdown() {
    static std::function<void()> shutdown;
    return shutdown;
}

void WriteToStandardError(const QString& caption, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(),
                 text.toLocal8Bit().constData());
}

void EndInOrder() {
    std::function<void()> shutdown = std::exchange(PendingShutdown(), nullptr);
    if (!shutdown) {
        return;  // an exit after the loop: the game has ended in order already
    }
    SetErrorBoxPresenter(WriteToStandardError);
    shutdown();
    std::fflush(nullptr);
    // What the rest of exit() would do (other handlers, static destructors) may touch the broken
    // display; the game has ended, so the process ends here.
    ::_exit(0);
}

}  // namespace

OrderlyEndOnExit::OrderlyEndOnExit(std::function<void()> shutdown) {
    static const bool registered = std::atexit(EndInOrder) == 0;
    if (registered) {
        PendingShutdown() = std::move(shutdown);
    }
}

OrderlyEndOnExit::~OrderlyEndOnExit() {
    PendingShutdown() = nullptr;
}

}  // namespace zenthoria::ui
