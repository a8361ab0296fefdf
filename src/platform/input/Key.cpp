/*
 * Converts keys to names and back by arithmetic on the order of the Key enum: letters at 0 to 25,
 * digits at 26 to 35, and the rest from Space at 36 through a table. Reordering the enum therefore
 * means changing the table to match.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace platform {
namespace {

// Entry i names the key Space + i. A key added at the end of the enum needs its name added here,
// or its entry stays empty.
constexpr std::array<std::string_view, KEY_COUNT - 36> NAMED_KEYS = {
    "Space", "Escape",    "Enter",     "Backspace",  "Tab",         "Delete",       "Left",
    "Right", "Up",        "Down",      "F1",         "F2",          "F3",           "F4",
    "F5",    "F6",        "F7",        "F8",         "F9",          "F10",          "F11",
    "F12",   "Backquote", "LeftShift", "RightShift", "LeftControl", "RightControl",
};
// Fails to compile when keys are added before Space without adjusting the 36 above.
static_assert(NAMED_KEYS.size() == KEY_COUNT - static_cast<int>(Key::Space));

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string KeyName(Key key) {
    const int index = static_cast<int>(key);
    if (index < 0 || index >= KEY_COUNT) return "Unknown";
    if (key <= Key::Z) return std::string(1, static_cast<char>('A' + index));
    // Digit7 has index 33, and '0' + 33 - 26 gives '7'.
    if (key <= Key::Digit9)
        return std::string(1, static_cast<char>('0' + index - static_cast<int>(Key::Digit0)));
    return std::string(NAMED_KEYS[index - static_cast<int>(Key::Space)]);
}

std::optional<Key> KeyFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(c - 'A');
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
    }
    // An extra spelling accepted on input only; KeyName gives "Enter".
    if (EqualsIgnoringCase(name, "Return")) return Key::Enter;
    // "left" matches entry 6, giving 36 + 6 = 42, which is LeftArrow.
    for (std::size_t i = 0; i < NAMED_KEYS.size(); ++i)
        if (EqualsIgnoringCase(name, NAMED_KEYS[i]))
            return static_cast<Key>(static_cast<int>(Key::Space) + i);
    return std::nullopt;
}

}  // namespace platform
