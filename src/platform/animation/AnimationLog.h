#pragma once
// The log line both animation components write for bad input:
//   <Kind> on '<object>': <what> '<name>'
#include <string>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/util/DebugLog.h"

namespace platform {

inline void LogAnimationProblem(std::string_view kind, const GameObject& object, std::string_view what,
                                std::string_view name) {
    std::string line(kind);
    line += " on '" + object.Name() + "': ";
    line += what;
    if (!name.empty()) {
        line += " '";
        line += name;
        line += "'";
    }
    DebugLog::Log(line);
}

}  // namespace platform
