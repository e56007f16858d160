#pragma once

namespace zenthoria::ui {

// Ends the event loop in order when the session ends or the player's terminal goes away
// (SIGTERM, SIGHUP, SIGINT), so that the run counter is still saved.
void QuitOnTerminationSignals();

// Whether one of those signals has arrived. One that comes before the event loop runs (while the
// start-up error box is open) has no loop to end; start-up asks this before it starts the loop.
bool TerminationRequested();

}  // namespace zenthoria::ui
