#pragma once
// Floating-point std::from_chars / std::to_chars where the standard library has them, and the same
// contract built on strtod / snprintf where it has only the integer ones (the browser build's
// library). Every caller that reads or writes a float or double as text goes through here.
//
// FromChars: no leading white space or '+', "inf" and "nan" accepted, no hexadecimal; on success
// `ptr` is past the last character used; a value out of range gives errc::result_out_of_range and
// leaves `value` as it was, as the standard says. ToChars: the shortest text that reads back as
// the same float.
#include <charconv>

namespace platform {

std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::to_chars_result ToChars(char* first, char* last, float value);

// The strtod / snprintf versions, built on every target so they are checked against the
// standard library's answers where both exist.
namespace portable {
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::to_chars_result ToChars(char* first, char* last, float value);
}  // namespace portable

}  // namespace platform
