#pragma once
// Keeps every event sent, for tests: "the level-completed report and exactly one attribution event".
#include <string>
#include <vector>

#include "platform/services/AnalyticsSink.h"

namespace platform {

class RecordingAnalyticsSink final : public AnalyticsSink {
public:
    void Send(const AnalyticsEvent& event) override { mEvents.push_back(event); }

    const std::vector<AnalyticsEvent>& Events() const { return mEvents; }
    // The events as the file sink would write them, without the "\n".
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        lines.reserve(mEvents.size());
        for (const AnalyticsEvent& event : mEvents) lines.push_back(FormatAnalyticsLine(event));
        return lines;
    }
    void Clear() { mEvents.clear(); }

private:
    std::vector<AnalyticsEvent> mEvents;
};

}  // namespace platform
