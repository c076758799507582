#pragma once
// SIGINT and SIGTERM end the game the way closing its window does. The handler only records
// the signal (all it may safely do); the frame loop reads it and asks for the normal quit, so
// the engine shuts down and the pending saved values are written.

namespace app {

// Installs the handlers. A signal the process was started with ignored (a background job's
// SIGINT) stays ignored. A second signal while the quit runs ends the process at once.
void CatchQuitSignals();

// Called by the frame loop before each frame: after a caught signal, logs it and requests the
// quit, with exit code 128 + the signal's number as a shell reports it.
void ForwardQuitSignal();

// 128 + the number of the signal that ended the run, or 0 when none did. A run a signal ended
// leaves with this code whatever else it would report (self-play's "not finished" included), as
// a shell reports a process the signal stopped.
int QuitSignalExitCode();

} // namespace app
