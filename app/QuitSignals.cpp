/*
 * Turns SIGINT and SIGTERM into an ordinary engine quit in two steps: the handler stores the
 * signal's number, and ForwardQuitSignal, run from the frame loop, passes it on once and keeps it
 * for QuitSignalExitCode.
 */
#include "app/QuitSignals.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

#include <csignal>
#include <string>

namespace app {
namespace {

volatile std::sig_atomic_t caughtSignal = 0;
int forwardedSignal = 0;

extern "C" void RecordQuitSignal(int signo) {
    caughtSignal = signo;
}

} // namespace

void CatchQuitSignals() {
    for (const int signo : {SIGINT, SIGTERM}) {
        struct sigaction current {};
        if (::sigaction(signo, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = RecordQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signo, &action, nullptr);
    }
}

void ForwardQuitSignal() {
    const int signo = caughtSignal;
    // caughtSignal stays set after the quit is requested, so the second test keeps later frames
    // from asking again.
    if (signo == 0 || forwardedSignal != 0) return;
    forwardedSignal = signo;
    engine::Debug::Log(std::string("quitting on ") + (signo == SIGINT ? "SIGINT" : "SIGTERM"));
    // SIGINT is 2, so the code is 130; SIGTERM is 15, which gives 143.
    engine::Application::Quit(128 + signo);
}

int QuitSignalExitCode() {
    return forwardedSignal != 0 ? 128 + forwardedSignal : 0;
}

} // namespace app
