#pragma once
// Small UTF-8 helpers for typed text (names typed into a text field).
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class Utf8 {
public:
    // Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
    static bool IsValid(std::string_view text);
    // Number of code points; only meaningful for valid text.
    static std::size_t CodePointCount(std::string_view text);
    // Byte length of the first `count` code points (the whole text when it has fewer).
    static std::size_t PrefixBytes(std::string_view text, std::size_t count);
    // Removes the last code point; false when the text was empty.
    static bool PopBack(std::string& text);
};

}  // namespace platform
