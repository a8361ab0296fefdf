#pragma once
// Writes a JSON record's text straight from its fields into a string, with no JSON tree between:
// byte for byte the text ToJson documents (JsonRecord.h), at a fraction of its cost. Saves write
// into a buffer they keep, so a save allocates nothing once the buffer has grown to the record.
//
// Numbers are written as the JSON library writes them (integers in decimal, floats by their shortest
// form as a double, NaN and infinity as null); a string that needs no escaping is copied as it is,
// any other goes through the library's own escaping (bytes that are not UTF-8 become U+FFFD).
#include <charconv>
#include <cmath>
#include <concepts>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

namespace json_detail {
double ShortestDouble(float value);  // JsonRecord.cpp: the float's shortest decimal form, as a double
}  // namespace json_detail

namespace json_writer_detail {

template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

template <typename T>
concept Record = std::is_class_v<T> && requires {
    T::JsonFields();
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Plain printable ASCII without quote or backslash: written as it is.
inline bool NeedsNoEscaping(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') return false;
    }
    return true;
}

void AppendEscapedString(std::string& out, std::string_view text);  // in JsonRecordWriter.cpp

inline void AppendDouble(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char buffer[64];
    const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, static_cast<std::size_t>(end - buffer));
}

template <typename T>
void AppendValue(std::string& out, const T& value);

template <Record R>
void AppendRecord(std::string& out, const R& record) {
    out += '{';
    bool first = true;
    std::apply(
        [&](const auto&... field) {
            ((out += first ? "\"" : ",\"", first = false, out += field.Name,
              out += "\":", AppendValue(out, record.*(field.Pointer))),
             ...);
        },
        R::JsonFields());
    out += '}';
}

template <typename T>
void AppendValue(std::string& out, const T& value) {
    if constexpr (std::same_as<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (Integer<T> || std::is_enum_v<T>) {
        char buffer[24];
        const auto number = [&] {
            if constexpr (std::is_enum_v<T>)
                return static_cast<std::underlying_type_t<T>>(value);
            else
                return value;
        }();
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
        out.append(buffer, static_cast<std::size_t>(written.ptr - buffer));
    } else if constexpr (std::same_as<T, float>) {
        AppendDouble(out, json_detail::ShortestDouble(value));
    } else if constexpr (std::floating_point<T>) {
        AppendDouble(out, static_cast<double>(value));
    } else if constexpr (std::same_as<T, std::string>) {
        if (NeedsNoEscaping(value)) {
            out += '"';
            out += value;
            out += '"';
        } else {
            AppendEscapedString(out, value);
        }
    } else if constexpr (Record<T>) {
        AppendRecord(out, value);
    } else {
        static_assert(IsVector<T>::value, "JSON record member type not supported");
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out += ',';
            AppendValue(out, value[i]);
        }
        out += ']';
    }
}

}  // namespace json_writer_detail

// Replaces the text in `buffer` with the record's JSON (its capacity is kept for the next save).
template <typename R>
void WriteJson(const R& record, std::string& buffer) {
    buffer.clear();
    json_writer_detail::AppendRecord(buffer, record);
}

}  // namespace platform
