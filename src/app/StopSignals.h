#pragma once
// INT and TERM for a headless run: as the window does with its quit event, the run ends at the end
// of the frame under way (its --dump printed, the recording finished, exit 0) instead of dying in
// the middle of one. A second signal before the run has ended ends the process at once, as usual,
// so a run stuck in a frame can still be stopped.
//
// Lifetime: one at a time; the handlers are in place from construction to destruction, when the
// ones found are put back. Requested() may be called from the frame thread at any moment.
#include <csignal>

namespace app {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // A signal has asked the run to stop.
    bool Requested() const;
    // The signal that asked (SIGINT or SIGTERM), or 0.
    int Signal() const;

private:
    struct sigaction mOldInt {};
    struct sigaction mOldTerm {};
};

}  // namespace app
