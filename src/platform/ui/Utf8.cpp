/*
 * Checks, counts and cuts UTF-8 by telling lead bytes from continuation bytes. Only IsValid
 * verifies the sequences; the other methods rely on valid input.
 */
#include "platform/ui/Utf8.h"

namespace platform {
namespace {

bool IsContinuation(unsigned char c) {
    // Continuation bytes have 10 as their top two bits.
    return (c & 0xC0) == 0x80;
}

// Length of the sequence that starts with `lead`, or 0 when it cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

bool Utf8::IsValid(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        // The length check comes before the continuation bytes are read, so a sequence cut off at
        // the end is refused.
        if (length == 0 || i + length > text.size()) return false;
        for (int k = 1; k < length; ++k)
            if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
        // For these leads the general continuation range is too wide, so the second byte is
        // narrowed further.
        if (length >= 3) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            if (lead == 0xE0 && second < 0xA0) return false;  // overlong
            if (lead == 0xED && second > 0x9F) return false;  // surrogate
            if (lead == 0xF0 && second < 0x90) return false;  // overlong
            if (lead == 0xF4 && second > 0x8F) return false;  // above U+10FFFF
        }
        i += length;
    }
    return true;
}

std::size_t Utf8::CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

std::size_t Utf8::PrefixBytes(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
            // Stops at the lead byte of the first code point beyond the count: for "aéb" and 2 it
            // returns 3.
            if (seen == count) return i;
            ++seen;
        }
    }
    return text.size();
}

bool Utf8::PopBack(std::string& text) {
    if (text.empty()) return false;
    // Steps back over continuation bytes to the lead byte, so a multi-byte character goes as a
    // whole.
    std::size_t i = text.size() - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(text[i]))) --i;
    text.erase(i);
    return true;
}

}  // namespace platform
