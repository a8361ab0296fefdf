#include "platform/storage/JsonRecord.h"

#include "platform/util/DebugLog.h"

namespace platform::json_detail {

void LogWrongType(std::string_view memberPath, const ReadError& error) {
    std::string line = "JSON record: member \"" + std::string(memberPath) + "\" keeps its value: ";
    if (!error.Where.empty()) line += "element " + error.Where + " ";
    line += "is " + error.Got + ", expected " + error.Expected;
    DebugLog::Log(line);
}

double ShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = static_cast<double>(value);
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

OrderedJson ParseOrDiscard(std::string_view text) {
    return OrderedJson::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

std::string Dump(const OrderedJson& json) {
    // Default layout (compact); only the handling of bytes that are not UTF-8 differs: replace, not throw.
    return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace platform::json_detail
