#pragma once
// Reading JSON text the game did not write itself (saved records, remote config, content and
// settings files) with a bound on nesting depth, and naming such a value in a log line without
// dumping it.
//
// Why: a value nested tens of thousands deep is valid JSON, but building, copying or printing it
// recurses once per level and runs off the stack. No file of the game comes near the limit.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The deepest nesting of arrays and objects accepted (the top-level value is depth 1).
constexpr int MAX_JSON_DEPTH = 64;

// Parses `text` into `out`. On failure `out` is a discarded value and, when `error` is given, it says
// why in one line: "syntax error at byte 17: ..." or "nested deeper than 64 levels at byte 129"
// (never more than a short excerpt of the text, so the line can go to a log). Never throws.
bool ParseJsonBounded(std::string_view text, nlohmann::ordered_json& out, std::string* error = nullptr,
                      int maxDepth = MAX_JSON_DEPTH);
bool ParseJsonBounded(std::string_view text, nlohmann::json& out, std::string* error = nullptr,
                      int maxDepth = MAX_JSON_DEPTH);

// A short description of a value for log lines, never its whole content: "an array of 3 elements",
// "an object of 2 members", "a string of 12 bytes", "the number 7", "true", "null".
std::string DescribeJson(const nlohmann::ordered_json& value);
std::string DescribeJson(const nlohmann::json& value);

}  // namespace platform
