/*
 * Installs one handler for three signals, keeps the first to arrive in an atomic shared by all
 * instances, and puts the earlier handlers back on destruction.
 */
#include "scenes/InterruptSignals.h"

#include <atomic>
#include <iterator>

namespace game {
namespace {
// The number of entries has to match the size of the header's previous array, which is filled by
// the same index.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> firstSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written inside a signal handler");

void NoteSignal(int signal) {
    int none = 0;
    // Swaps only while the value is 0: after SIGINT, a SIGTERM finds it taken and changes nothing.
    firstSignal.compare_exchange_strong(none, signal);
}
}  // namespace

InterruptSignals::InterruptSignals() {
    // Cleared before the handlers go in; done afterwards, it could wipe out a signal that had just
    // arrived.
    firstSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // Reads, writes and syncs that a signal interrupts carry on.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &previous[i]);
}

InterruptSignals::~InterruptSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &previous[i], nullptr);
}

int InterruptSignals::Received() {
    return firstSignal.load();
}

const char* InterruptSignals::Name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace game
