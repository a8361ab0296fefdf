#pragma once
// Haptics that only remember what was asked for, with the time (from the clock it was given, else
// 0). Tests and headless runs read Played().
#include <functional>
#include <vector>

#include "platform/audio/Haptics.h"

namespace platform {

struct HapticRecord {
    HapticKind Kind;
    double Time;
};

class RecordingHaptics : public Haptics {
public:
    using Clock = std::function<double()>;

    void Play(HapticKind kind) override;
    std::string Name() const override { return "recording"; }

    void SetClock(Clock clock) { mClock = std::move(clock); }
    const std::vector<HapticRecord>& Played() const { return mPlayed; }
    void Clear() { mPlayed.clear(); }

private:
    Clock mClock;
    std::vector<HapticRecord> mPlayed;
};

}  // namespace platform
