#pragma once
// What every harness shares: a failed expectation ends the run at once (the fuzzer keeps the input
// that did it), and the game's log stays quiet so the fuzzer's own report is readable.
#include <cstdio>
#include <cstdlib>

#include "platform/util/DebugLog.h"

namespace fuzz {

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: expected %s\n", file, line, what);
    std::abort();
}

// Once per process, before the first input.
inline void QuietLog() {
    static const bool done = [] {
        platform::DebugLog::SetEchoToStderr(false);
        return true;
    }();
    (void)done;
}

}  // namespace fuzz

#define FUZZ_EXPECT(condition) \
    ((condition) ? static_cast<void>(0) : ::fuzz::Broken(#condition, __FILE__, __LINE__))
