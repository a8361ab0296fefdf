#pragma once
// Where the game's analytics and attribution reports go. The game holds an AnalyticsSink& and calls
// Send; the program chooses FileAnalyticsSink (the JSON-lines log in the data folder), tests a
// RecordingAnalyticsSink. Sending is fire-and-forget: it never fails towards the caller and never
// throws; a sink that cannot write logs a line and drops the event.
#include "platform/services/AnalyticsEvent.h"

namespace platform {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;
};

}  // namespace platform
