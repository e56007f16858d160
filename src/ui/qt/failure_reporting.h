#pragma once

#include <utility>

namespace zenthoria::ui {

// Shows the failure being handled (call it inside a catch block) in the error box. The event it
// ended stays ended; what the event changed before stays changed; the game goes on.
void ReportCurrentFailure() noexcept;

// Qt's signal emission is not exception-safe, so a slot that can fail reports its failure at its
// own edge, through the same box as every other event.
template <typename Action>
auto ReportingFailures(Action action) {
    return [action = std::move(action)]() mutable {
        try {
            action();
        } catch (...) {
            ReportCurrentFailure();
        }
    };
}

}  // namespace zenthoria::ui
