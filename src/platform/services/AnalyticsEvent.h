#pragma once
// One analytics or attribution report, and its line in the analytics log.
//
// Line format (one JSON object per line, compact, members in this order, "\n" after each):
//   time    number   seconds passed in by the caller (game or real time; headless runs use the
//                    virtual clock, so their logs repeat exactly)
//   kind    string   "level_start" | "level_complete" | "level_fail" | "custom" | "attribution"
//   name    string   custom: the event name; attribution: the event token; absent for level kinds
//   level   integer  the level number; absent for "attribution"
//   params  object   custom only (always present, {} when none): name to integer, in the order given
// Examples:
//   {"time":12.5,"kind":"level_start","level":3}
//   {"time":40.25,"kind":"custom","name":"unit_opened","level":3,"params":{"unit_type":1,"unit_sorting_id":4}}
//   {"time":41.0,"kind":"custom","name":"haptick_enabled","level":4,"params":{}}
//   {"time":55.0,"kind":"attribution","name":"k3x9p1"}
// A non-finite time is written as null. A parameter name given twice keeps its first place and its
// last value.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class AnalyticsEventKind { LevelStart, LevelComplete, LevelFail, Custom, Attribution };

// The "kind" member's text.
const char* AnalyticsKindName(AnalyticsEventKind kind);

struct AnalyticsEvent {
    using Parameters = std::vector<std::pair<std::string, int>>;

    AnalyticsEventKind Kind = AnalyticsEventKind::Custom;
    std::string Name;                // custom: event name; attribution: token; empty otherwise
    std::optional<int> LevelNumber;  // every kind but attribution
    Parameters Params;               // custom only
    double Time = 0.0;

    static AnalyticsEvent LevelStart(int levelNumber, double time);
    static AnalyticsEvent LevelComplete(int levelNumber, double time);
    static AnalyticsEvent LevelFail(int levelNumber, double time);
    static AnalyticsEvent Custom(std::string name, int levelNumber, Parameters params, double time);
    static AnalyticsEvent Attribution(std::string token, double time);

    bool operator==(const AnalyticsEvent&) const = default;
};

// The event's line, without the final "\n".
std::string FormatAnalyticsLine(const AnalyticsEvent& event);

}  // namespace platform
