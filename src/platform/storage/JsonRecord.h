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
// fresh record); members the record does not declare are ignored; a member of the wrong type keeps its
// value and logs a line naming it. "Wrong type" means: an integer member given anything but an
// integral number within the member's range (3.0 counts as 3, 3.5 does not); a float given a non-number;
// a bool given anything but true/false; a string given a non-string; a nested record given a
// non-object (its own members then follow these rules one by one); a list given a non-array, or an
// array with one element of the wrong type — the whole list then keeps its value, so a list is never
// read half. A list read replaces the whole vector.
// FromJson returns false, changing nothing and logging nothing, when the text is not one JSON object
// (not JSON at all, trailing garbage, an array, a number...): the caller knows which key it read and
// keeps the text aside.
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

// Logs "JSON record: member "<path>" keeps its value: ..." (in JsonRecord.cpp, to keep the log out of
// every includer).
void LogWrongType(std::string_view memberPath, const ReadError& error);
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
void RecordFromJson(const OrderedJson& json, R& record, const std::string& path);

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

template <Integer T>
bool ReadInteger(const OrderedJson& json, T& out) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (!std::in_range<T>(number)) return false;
        out = static_cast<T>(number);
        return true;
    }
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if (!std::in_range<T>(number)) return false;
        out = static_cast<T>(number);
        return true;
    }
    if (json.is_number_float()) {
        const double number = json.get<double>();
        // Integral and well inside the range of T (2^63 cannot be checked exactly in double).
        if (!std::isfinite(number) || number != std::trunc(number)) return false;
        if (number < static_cast<double>(std::numeric_limits<T>::min()) ||
            number >= static_cast<double>(std::numeric_limits<T>::max())) {
            return false;
        }
        out = static_cast<T>(number);
        return true;
    }
    return false;
}

// Reads json into out; on a wrong type returns false, leaves out as it was and fills error.
// Nested records never fail as a whole unless they are not objects: their members are read one by one.
template <typename T>
bool ValueFromJson(const OrderedJson& json, T& out, const std::string& path, ReadError& error) {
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
        if (!ReadInteger(json, out)) return wrong();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!ReadInteger(json, number)) return wrong();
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
        RecordFromJson(json, out, path);
    } else {
        static_assert(IsVector<T>::value, "JSON record member type not supported");
        if (!json.is_array()) return wrong();
        T list;
        list.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            const std::string elementPath = path + "[" + std::to_string(i) + "]";
            if (!ValueFromJson(json[i], element, elementPath, error)) {
                error.Where = "[" + std::to_string(i) + "]" + error.Where;
                return false;
            }
            list.push_back(std::move(element));
        }
        out = std::move(list);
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
void RecordFromJson(const OrderedJson& json, R& record, const std::string& path) {
    auto readField = [&](const auto& field) {
        const auto found = json.find(field.Name);
        if (found == json.end()) return;
        const std::string memberPath = path.empty() ? std::string(field.Name) : path + "." + field.Name;
        ReadError error;
        if (!ValueFromJson(*found, record.*(field.Pointer), memberPath, error))
            LogWrongType(memberPath, error);
    };
    std::apply([&](const auto&... field) { (readField(field), ...); }, R::JsonFields());
}

// Parses text; a discarded value when it is not valid JSON.
OrderedJson ParseOrDiscard(std::string_view text);
std::string Dump(const OrderedJson& json);

}  // namespace json_detail

// The record as a JSON value (to embed in a larger document).
template <JsonRecordType R>
OrderedJson ToJsonValue(const R& record) {
    return json_detail::RecordToJson(record);
}

// The record as compact JSON text.
template <JsonRecordType R>
std::string ToJson(const R& record) {
    return json_detail::Dump(json_detail::RecordToJson(record));
}

// Reads a JSON object into record (rules at the top). False, with record unchanged, when json is not an
// object.
template <JsonRecordType R>
bool FromJsonValue(const OrderedJson& json, R& record) {
    if (!json.is_object()) return false;
    json_detail::RecordFromJson(json, record, std::string());
    return true;
}

// Parses text and reads it into record. False, with record unchanged, when text is not one JSON object.
template <JsonRecordType R>
bool FromJson(std::string_view text, R& record) {
    return FromJsonValue(json_detail::ParseOrDiscard(text), record);
}

}  // namespace platform
