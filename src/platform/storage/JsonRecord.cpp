/*
 * Turns what a record read could not take as it stood into log lines and a report, and supplies
 * the float and text conversions for writing. RecordFromJson gathers notes while it walks the
 * fields, and FromJsonValue passes them to Report once at the end. Notes from inside a list join
 * the others through Append only after each element was read.
 */
#include "platform/storage/JsonRecord.h"

#include "platform/util/DebugLog.h"
#include "platform/util/FloatChars.h"

namespace platform::json_detail {

void ReadNotes::Append(ReadNotes&& other) {
    for (ReadNote& note : other.Unread) Unread.push_back(std::move(note));
    for (ReadNote& note : other.Adjusted) Adjusted.push_back(std::move(note));
}

void Report(ReadNotes&& notes, JsonReadReport* report) {
    for (const ReadNote& note : notes.Unread)
        DebugLog::Log("JSON record: member \"" + note.Member + "\" keeps its value: " + note.What);
    for (const ReadNote& note : notes.Adjusted)
        DebugLog::Log("JSON record: member \"" + note.Member + "\" " + note.What);
    // Logging comes first because the moves below take the names out of the notes.
    if (!report) return;
    for (ReadNote& note : notes.Unread) report->Unread.push_back(std::move(note.Member));
    for (ReadNote& note : notes.Adjusted) report->Adjusted.push_back(std::move(note.Member));
}

// A string at index 3 of an int list gives "element [3] is string, expected an integer".
std::string WrongTypeText(const ReadError& error) {
    std::string text;
    if (!error.Where.empty()) text += "element " + error.Where + " ";
    return text + "is " + error.Got + ", expected " + error.Expected;
}

std::string AdjustedText(const OrderedJson& json, long long read) {
    return "holds " + DescribeJson(json) + "; read as " + std::to_string(read);
}

std::string AdjustedText(const OrderedJson& json, unsigned long long read) {
    return "holds " + DescribeJson(json) + "; read as " + std::to_string(read);
}

// Goes through text because a plain cast would carry the float's binary rounding into the double's
// digits.
double ShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    const auto written = ToChars(buffer, buffer + sizeof buffer, value);
    double shortest = static_cast<double>(value);
    FromChars(buffer, written.ptr, shortest);
    return shortest;
}

std::string NotAnObjectText(const OrderedJson& json) {
    return "holds " + DescribeJson(json) + ", not an object";
}

std::string Dump(const OrderedJson& json) {
    // Default layout (compact); only the handling of bytes that are not UTF-8 differs: replace, not throw.
    return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace platform::json_detail
