#include "platform/util/FloatChars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace platform {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// strtod reads more than from_chars does: white space, a '+', hexadecimal. The text it may see
// is cut to what from_chars would read.
std::string DecimalPart(const char* first, const char* last) {
    std::string text(first, last);
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0]))) return "";
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    // "0x1p3" is a 0 followed by other characters to from_chars.
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        return text.substr(0, sign + 1);
    return text;
}

template <typename T>
std::from_chars_result ParseWithStrtod(const char* first, const char* last, T& value) {
    const std::string text = DecimalPart(first, last);
    // strtod takes ".e5"-like words only with a digit in the mantissa; so does from_chars.
    if (text.empty()) return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const T parsed = [&] {
        if constexpr (std::is_same_v<T, float>) return std::strtof(text.c_str(), &end);
        else return std::strtod(text.c_str(), &end);
    }();
    const std::size_t used = static_cast<std::size_t>(end - text.c_str());
    if (used == 0) return {first, std::errc::invalid_argument};
    // strtod's ERANGE also flags results that merely lost precision (subnormals); only a result
    // that became infinite or zero from a non-zero mantissa is out of range.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) {
        bool nonZeroDigit = false;
        for (std::size_t i = 0; i < used && text[i] != 'e' && text[i] != 'E'; ++i)
            nonZeroDigit = nonZeroDigit || (IsDigit(text[i]) && text[i] != '0');
        if (std::isinf(parsed) || nonZeroDigit) return {first + used, std::errc::result_out_of_range};
    }
    value = parsed;
    return {first + used, std::errc()};
}

}  // namespace

namespace portable {

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return ParseWithStrtod(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return ParseWithStrtod(first, last, value);
}

std::to_chars_result ToChars(char* first, char* last, float value) {
    char buffer[64];
    int length = 0;
    // The fewest significant digits that read back as the same float (9 always do).
    for (int digits = 1; digits <= 9; ++digits) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::isnan(value) || std::strtof(buffer, nullptr) == value) break;
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < length; ++i) first[i] = buffer[i];
    return {first + length, std::errc()};
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
#else
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return portable::FromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return portable::FromChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return portable::ToChars(first, last, value);
}
#endif

}  // namespace platform
