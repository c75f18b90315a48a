#pragma once
#include <signal.h>

namespace game {

// While one lives, SIGINT, SIGTERM and SIGHUP no longer end the program: the first of them is noted
// for the run loop, which then quits cleanly, and any later one is absorbed, so a save in progress
// always finishes. The handlers that were there before come back when it ends.
class InterruptSignals {
public:
    InterruptSignals();
    ~InterruptSignals();
    InterruptSignals(const InterruptSignals&) = delete;
    InterruptSignals& operator=(const InterruptSignals&) = delete;

    // The first of the signals received since this one began, or 0.
    static int Received();
    // "SIGINT", "SIGTERM", "SIGHUP", else "a signal".
    static const char* Name(int signal);

private:
    struct sigaction previous[3];
};

}  // namespace game
