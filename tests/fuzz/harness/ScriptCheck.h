#pragma once
// What any script the reader accepts must hold, whatever its text: lengths of time within a day,
// finite points and axes, every command from a line of the text.
#include <cmath>
#include <optional>
#include <string>

#include "script/Script.h"
#include "fuzz/harness/FuzzCheck.h"

namespace fuzz {

inline bool Finite(const platform::Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

inline std::optional<app::Script> ParseChecked(const std::string& text) {
    app::ScriptError error;
    std::optional<app::Script> script = app::Script::Parse(text, error);
    if (!script) {
        FUZZ_EXPECT(error.Line >= 0 && !error.Message.empty());
        return script;
    }
    int lastLine = 0;
    for (const app::ScriptCommand& command : script->Commands()) {
        FUZZ_EXPECT(command.Line >= lastLine);
        lastLine = command.Line;
        FUZZ_EXPECT(command.Frames >= 0 && command.Frames <= app::Script::MAX_FRAMES);
        FUZZ_EXPECT(std::isfinite(command.Seconds) && command.Seconds >= 0.0 && command.Seconds <= 86400.0);
        FUZZ_EXPECT(Finite(command.From) && Finite(command.To) && Finite(command.Axes));
        for (float value : command.Values) FUZZ_EXPECT(std::isfinite(value));
    }
    return script;
}

}  // namespace fuzz
