#include "app/StopSignals.h"

namespace app {

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void NoteStopSignal(int signal) {
    gStopSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
    gStopSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // The handler goes after one signal: the next one takes the default way out.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, &mOldInt);
    sigaction(SIGTERM, &action, &mOldTerm);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &mOldInt, nullptr);
    sigaction(SIGTERM, &mOldTerm, nullptr);
}

bool StopSignals::Requested() const {
    return gStopSignal != 0;
}

int StopSignals::Signal() const {
    return static_cast<int>(gStopSignal);
}

}  // namespace app
