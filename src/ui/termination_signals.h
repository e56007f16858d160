#pragma once

namespace zenthoria::ui {

// Ends the event loop in order when the session ends or the player's terminal goes away
// (SIGTERM, SIGHUP, SIGINT), so that the run counter is still saved.
void QuitOnTerminationSignals();

}  // namespace zenthoria::ui
