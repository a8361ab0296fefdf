#pragma once
// JSON records: plain structs written to and read from JSON text by their declared fields.
//
// A record lists its fields once, in order, with a static JsonFields():
//
//     struct TipBoxData {
//         int CurrentTipValue = 0;
//         static constexpr auto JsonFields() {
//             return std::make_tuple(platform::JsonField("CurrentTipValue", &TipBoxData::CurrentTipValue));
//         }
//     };
//     platform::ToJson(TipBoxData{})                  // {"CurrentTipValue":0}
//     platform::FromJson(text, record)                // false when text is not a JSON object
//
// Writing: one JSON object, members in the order of JsonFields, no white space. int (any integer
// type) as a number, float/double as the shortest number that reads back to the same value (0.35f
// writes 0.35; NaN and infinity write null), bool as true/false, std::string as a string (bytes that
// are not UTF-8 are written as U+FFFD rather than failing), an enum as its integer value, a nested
// record as an object, std::vector<T> of any of these as an array.
//
// Reading: members absent from the text keep the value the record already has (its defaults for a
// fresh record); members the record does not declare are ignored, at every depth (inside nested
// records and the records of a list too); a member of the wrong type keeps its value and logs a line
// naming it. An integer member takes any number: a fraction is dropped (12.75 reads as 12, -2.5 as
// -2) and a number beyond the member's range reads as the nearest end of it (1e12 as 2147483647 for
// an int), with a log line saying what was read; negative numbers are numbers like any other.
// "Wrong type" means: an integer member given a non-number; an enum given anything but a whole
// number within the range of its underlying type (3.0 counts as 3; an enum names a choice, and
// neither dropping the fraction of 1.5 nor clamping 1e12 names the one that was meant); a float
// given a non-number; a bool given anything but true/false; a string given a non-string; a
// nested record given a non-object (its own members then follow these rules one by one); a list
// given a non-array, or an array with one element of the wrong type — the whole list then keeps its
// value, so a list is never read half (and nothing read inside the refused list is logged). A list
// read replaces the whole vector.
// FromJson parses with a bound on nesting depth (ParseJsonBounded) and returns false, changing
// nothing and logging nothing, when the text is not one JSON object (not JSON at all, nested too
// deep, trailing garbage, an array, a number...): the caller knows which key it read and keeps the
// text aside. A JsonReadReport, when given, says why, or which members kept their value.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/BoundedJson.h"
#include "platform/storage/JsonRecordWriter.h"

namespace platform {

using OrderedJson = nlohmann::ordered_json;

template <typename Record, typename Member>
struct JsonFieldDef {
    const char* Name;
    Member Record::*Pointer;
};

// One declared field: its JSON member name and the record member it maps to.
template <typename Record, typename Member>
constexpr JsonFieldDef<Record, Member> JsonField(const char* name, Member Record::*pointer) {
    return {name, pointer};
}

template <typename T>
concept JsonRecordType = std::is_class_v<T> && requires {
    T::JsonFields();
};

// What reading a record did, for callers that keep the stored text aside when something was lost.
struct JsonReadReport {
    // Why nothing was read (the text is not one JSON object, or is nested too deep): one line that
    // names the fault without quoting the text. Empty when the record was read.
    std::string Refused;
    // Members that kept their value because the text had the wrong type for them, by path:
    // "CoinCount", "PlayerPurchaseData" (a list, refused whole), "Main.Id", "Badges[1].Id".
    std::vector<std::string> Unread;
    // Integer members whose number was changed to fit (a fraction dropped, a clamp to the range).
    std::vector<std::string> Adjusted;
};

namespace json_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

template <typename T>
inline constexpr bool IsSupported = std::same_as<T, bool> || Integer<T> || std::floating_point<T> ||
                                    std::same_as<T, std::string> || std::is_enum_v<T> || JsonRecordType<T>;
template <typename T>
inline constexpr bool IsSupported<std::vector<T>> = IsSupported<T>;

// Why a value was not read: the place inside the member ("[3].Id", empty for the member itself),
// what the text had and what was expected.
struct ReadError {
    std::string Where;
    std::string Got;
    const char* Expected = "";
};

// One member a read could not take as it stood, with the end of its log line.
struct ReadNote {
    std::string Member;
    std::string What;
};

// Collected while reading and logged once the whole record is read, so that nothing read inside a
// list that is then refused as a whole is reported.
struct ReadNotes {
    std::vector<ReadNote> Unread;
    std::vector<ReadNote> Adjusted;
    void Append(ReadNotes&& other);
};

// Logs the notes and fills the report (in JsonRecord.cpp, to keep the log out of every includer):
//   JSON record: member "<path>" keeps its value: is string, expected an integer
//   JSON record: member "<path>" holds the number 12.75; read as 12
void Report(ReadNotes&& notes, JsonReadReport* report);
std::string WrongTypeText(const ReadError& error);
std::string AdjustedText(const OrderedJson& json, long long read);
std::string AdjustedText(const OrderedJson& json, unsigned long long read);
// The shortest decimal form of a float, as a double, so that 0.35f is written 0.35, not 0.3499999940395355.
double ShortestDouble(float value);

// True when a double rounds to a finite float. The shortest text of FLT_MAX reads back slightly above
// FLT_MAX, so the limit is half a float step beyond it, not FLT_MAX itself.
constexpr bool FitsFloat(double number) {
    return number < 0x1.ffffffp127 && number > -0x1.ffffffp127;
}

template <typename T>
constexpr const char* ExpectedName() {
    if constexpr (std::same_as<T, bool>)
        return "true or false";
    else if constexpr (Integer<T> || std::is_enum_v<T>)
        return "an integer";
    else if constexpr (std::floating_point<T>)
        return "a number";
    else if constexpr (std::same_as<T, std::string>)
        return "a string";
    else if constexpr (JsonRecordType<T>)
        return "an object";
    else
        return "an array";
}

template <JsonRecordType R>
OrderedJson RecordToJson(const R& record);
template <JsonRecordType R>
void RecordFromJson(const OrderedJson& json, R& record, const std::string& path, ReadNotes& notes);

template <typename T>
OrderedJson ValueToJson(const T& value) {
    static_assert(
        IsSupported<T>,
        "JSON record member type not supported: use int, float, bool, std::string, an enum, a record "
        "(with JsonFields) or a std::vector of these");
    if constexpr (std::same_as<T, bool> || Integer<T> || std::same_as<T, std::string> ||
                  std::same_as<T, double>) {
        return OrderedJson(value);
    } else if constexpr (std::same_as<T, float>) {
        return OrderedJson(ShortestDouble(value));
    } else if constexpr (std::floating_point<T>) {
        return OrderedJson(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        return OrderedJson(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (JsonRecordType<T>) {
        return RecordToJson(value);
    } else {
        OrderedJson array = OrderedJson::array();
        array.get_ref<OrderedJson::array_t&>().reserve(value.size());
        for (const auto& element : value) array.push_back(ValueToJson(element));
        return array;
    }
}

enum class IntegerRead {
    Exact,       // the number is a whole number within the range of T
    Adjusted,    // out holds it without its fraction, or the nearest end of the range
    NotANumber,  // out is unchanged
};

// Any number into an integer of type T: the fraction dropped (toward zero), then clamped to T's range.
template <Integer T>
IntegerRead ReadInteger(const OrderedJson& json, T& out) {
    constexpr T lowest = std::numeric_limits<T>::min();
    constexpr T highest = std::numeric_limits<T>::max();
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (std::in_range<T>(number)) {
            out = static_cast<T>(number);
            return IntegerRead::Exact;
        }
        out = highest;
        return IntegerRead::Adjusted;
    }
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if (std::in_range<T>(number)) {
            out = static_cast<T>(number);
            return IntegerRead::Exact;
        }
        out = number < 0 ? lowest : highest;
        return IntegerRead::Adjusted;
    }
    if (!json.is_number_float()) return IntegerRead::NotANumber;
    const double number = json.get<double>();
    if (std::isnan(number)) return IntegerRead::NotANumber;
    const double whole = std::trunc(number);
    // lowest is a power of two (or 0), so exact in a double; highest + 1 rounds to the next power of
    // two, which is the first whole number beyond the range even where highest itself cannot be held.
    if (whole >= static_cast<double>(lowest) && whole < static_cast<double>(highest) + 1.0) {
        out = static_cast<T>(whole);
        return whole == number ? IntegerRead::Exact : IntegerRead::Adjusted;
    }
    out = whole < 0 ? lowest : highest;
    return IntegerRead::Adjusted;
}

// Reads json into out; on a wrong type returns false, leaves out as it was and fills error.
// Nested records never fail as a whole unless they are not objects: their members are read one by one.
template <typename T>
bool ValueFromJson(const OrderedJson& json, T& out, const std::string& path, ReadError& error,
                   ReadNotes& notes) {
    auto wrong = [&] {
        error.Where.clear();
        error.Got = json.type_name();
        error.Expected = ExpectedName<T>();
        return false;
    };
    if constexpr (std::same_as<T, bool>) {
        if (!json.is_boolean()) return wrong();
        out = json.get<bool>();
    } else if constexpr (Integer<T>) {
        T number{};
        const IntegerRead read = ReadInteger(json, number);
        if (read == IntegerRead::NotANumber) return wrong();
        if (read == IntegerRead::Adjusted) {
            if constexpr (std::is_signed_v<T>)
                notes.Adjusted.push_back({path, AdjustedText(json, static_cast<long long>(number))});
            else
                notes.Adjusted.push_back({path, AdjustedText(json, static_cast<unsigned long long>(number))});
        }
        out = number;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (ReadInteger(json, number) != IntegerRead::Exact) return wrong();
        out = static_cast<T>(number);
    } else if constexpr (std::same_as<T, float>) {
        if (!json.is_number() || !FitsFloat(json.get<double>())) return wrong();
        out = static_cast<float>(json.get<double>());
    } else if constexpr (std::floating_point<T>) {
        if (!json.is_number()) return wrong();
        out = static_cast<T>(json.get<double>());
    } else if constexpr (std::same_as<T, std::string>) {
        if (!json.is_string()) return wrong();
        out = json.get_ref<const std::string&>();
    } else if constexpr (JsonRecordType<T>) {
        if (!json.is_object()) return wrong();
        RecordFromJson(json, out, path, notes);
    } else {
        static_assert(IsVector<T>::value, "JSON record member type not supported");
        if (!json.is_array()) return wrong();
        T list;
        list.reserve(json.size());
        ReadNotes elementNotes;  // kept only if the whole list is taken
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            const std::string elementPath = path + "[" + std::to_string(i) + "]";
            if (!ValueFromJson(json[i], element, elementPath, error, elementNotes)) {
                error.Where = "[" + std::to_string(i) + "]" + error.Where;
                return false;
            }
            list.push_back(std::move(element));
        }
        out = std::move(list);
        notes.Append(std::move(elementNotes));
    }
    return true;
}

template <JsonRecordType R>
OrderedJson RecordToJson(const R& record) {
    OrderedJson object = OrderedJson::object();
    auto& members = object.get_ref<OrderedJson::object_t&>();
    members.reserve(std::tuple_size_v<decltype(R::JsonFields())>);
    // emplace_back, not operator[]: the names are distinct, so the search for an existing member is waste.
    std::apply(
        [&](const auto&... field) {
            (members.emplace_back(field.Name, ValueToJson(record.*(field.Pointer))), ...);
        },
        R::JsonFields());
    return object;
}

template <JsonRecordType R>
void RecordFromJson(const OrderedJson& json, R& record, const std::string& path, ReadNotes& notes) {
    auto readField = [&](const auto& field) {
        const auto found = json.find(field.Name);
        if (found == json.end()) return;
        const std::string memberPath = path.empty() ? std::string(field.Name) : path + "." + field.Name;
        ReadError error;
        if (!ValueFromJson(*found, record.*(field.Pointer), memberPath, error, notes))
            notes.Unread.push_back({memberPath, WrongTypeText(error)});
    };
    std::apply([&](const auto&... field) { (readField(field), ...); }, R::JsonFields());
}

// "holds an array of 3 elements, not an object" for a value that cannot be a record.
std::string NotAnObjectText(const OrderedJson& json);
std::string Dump(const OrderedJson& json);

}  // namespace json_detail

// The record as a JSON value (to embed in a larger document).
template <JsonRecordType R>
OrderedJson ToJsonValue(const R& record) {
    return json_detail::RecordToJson(record);
}

// The record as compact JSON text (written straight from the fields: JsonRecordWriter.h; saves
// that come often use WriteJson with a buffer they keep).
template <JsonRecordType R>
std::string ToJson(const R& record) {
    std::string text;
    WriteJson(record, text);
    return text;
}

// Reads a JSON object into record (rules at the top). False, with record unchanged, when json is not an
// object. The report, when given, is filled (Refused when false).
template <JsonRecordType R>
bool FromJsonValue(const OrderedJson& json, R& record, JsonReadReport* report = nullptr) {
    if (report) *report = JsonReadReport{};
    if (!json.is_object()) {
        if (report) report->Refused = json_detail::NotAnObjectText(json);
        return false;
    }
    json_detail::ReadNotes notes;
    json_detail::RecordFromJson(json, record, std::string(), notes);
    json_detail::Report(std::move(notes), report);
    return true;
}

// Parses text (nesting bounded by MAX_JSON_DEPTH) and reads it into record. False, with record
// unchanged and nothing logged, when text is not one JSON object; the report then says why.
template <JsonRecordType R>
bool FromJson(std::string_view text, R& record, JsonReadReport* report = nullptr) {
    OrderedJson json;
    std::string error;
    if (!ParseJsonBounded(text, json, &error)) {
        if (report) {
            *report = JsonReadReport{};
            report->Refused = error;
        }
        return false;
    }
    return FromJsonValue(json, record, report);
}

}  // namespace platform
