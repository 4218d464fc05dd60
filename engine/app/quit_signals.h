// Quit signals: SIGTERM, SIGINT and SIGHUP end the program the normal way, as closing the window does (quit
// notifications, settings saved, exit 0). A thread takes them, blocked everywhere else, and wakes the frame
// loop, which quits at its next events step. A second signal ends the process at once.
#pragma once

namespace engine {

// Call before any other thread starts (the signal mask is inherited); later calls do nothing.
void QuitOnSignals();
// The signal that asked for the quit, 0 while none came.
int QuitSignal();

}  // namespace engine
