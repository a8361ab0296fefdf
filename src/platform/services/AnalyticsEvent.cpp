/*
 * Builds analytics events and turns each into one compact JSON line. The factory functions fill
 * only the fields their kind uses, and FormatAnalyticsLine picks members by kind, not by which
 * fields are filled. Nothing is kept between calls, so equal events give equal text.
 */
#include "platform/services/AnalyticsEvent.h"

#include <nlohmann/json.hpp>

namespace platform {

const char* AnalyticsKindName(AnalyticsEventKind kind) {
    switch (kind) {
        case AnalyticsEventKind::LevelStart:
            return "level_start";
        case AnalyticsEventKind::LevelComplete:
            return "level_complete";
        case AnalyticsEventKind::LevelFail:
            return "level_fail";
        case AnalyticsEventKind::Custom:
            return "custom";
        case AnalyticsEventKind::Attribution:
            return "attribution";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new kind is not handled above.
    return "custom";
}

AnalyticsEvent AnalyticsEvent::LevelStart(int levelNumber, double time) {
    return {AnalyticsEventKind::LevelStart, {}, levelNumber, {}, time};
}

AnalyticsEvent AnalyticsEvent::LevelComplete(int levelNumber, double time) {
    return {AnalyticsEventKind::LevelComplete, {}, levelNumber, {}, time};
}

AnalyticsEvent AnalyticsEvent::LevelFail(int levelNumber, double time) {
    return {AnalyticsEventKind::LevelFail, {}, levelNumber, {}, time};
}

AnalyticsEvent AnalyticsEvent::Custom(std::string name, int levelNumber, Parameters params, double time) {
    return {AnalyticsEventKind::Custom, std::move(name), levelNumber, std::move(params), time};
}

AnalyticsEvent AnalyticsEvent::Attribution(std::string token, double time) {
    return {AnalyticsEventKind::Attribution, std::move(token), std::nullopt, {}, time};
}

std::string FormatAnalyticsLine(const AnalyticsEvent& event) {
    // ordered_json keeps insertion order, where plain json would sort the keys, so the order of
    // these assignments is the order in the log.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = event.Time;
    line["kind"] = AnalyticsKindName(event.Kind);
    const bool custom = event.Kind == AnalyticsEventKind::Custom;
    if (custom || event.Kind == AnalyticsEventKind::Attribution) line["name"] = event.Name;
    if (event.Kind != AnalyticsEventKind::Attribution) line["level"] = event.LevelNumber.value_or(0);
    if (custom) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [name, value] : event.Params) params[name] = value;
        line["params"] = std::move(params);
    }
    // An indent of -1 keeps the text on one line. The replace handler turns invalid UTF-8 in a
    // name into U+FFFD; the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace platform
