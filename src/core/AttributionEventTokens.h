#pragma once
// Attribution event tokens: level number -> the attribution service's token for completing it.
//
// The tokens belong to the attribution account, so they are configuration: the built-in table
// below is the default and a JSON object file {"10":"tq8mxe", ...} may replace tokens or add
// levels. Entries keep insertion order (defaults first). Configure once at start-up; afterwards
// the table is read-only.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AttributionEventTokens {
public:
    using Entry = std::pair<int, std::string>;

    static const std::vector<Entry>& Entries();
    // The token for completing `levelNumber`, if that level has one.
    static std::optional<std::string> Find(int levelNumber);

    // Applies a JSON object of "level": "token" pairs over the defaults. Entries whose key is not a
    // positive decimal level number or whose token is not six lower-case letters or digits are
    // skipped with a log line. Returns false (defaults kept, one log line) when the text is not a JSON
    // object or is nested deeper than MAX_JSON_DEPTH.
    static bool Configure(std::string_view jsonText);
    // Reads the configuration file and applies it as Configure does; false when it was not applied.
    // A missing file keeps the defaults silently; anything at the path that is not a regular file (a
    // folder, a FIFO: never opened in a way that could wait) or cannot be read keeps them with a log line.
    static bool ConfigureFromFile(const std::string& path);
    // Back to the built-in table (tests).
    static void ResetToDefaults();

private:
    static std::vector<Entry>& Table();
};
