#pragma once
// Keyboard keys the game and its tools read. Names (KeyName / KeyFromName) are what headless
// scripts write: "A".."Z", "0".."9", "Space", "Escape", "Enter", "Backspace", "Tab", "Delete",
// "Left", "Right", "Up", "Down", "F1".."F12", "Backquote", "LeftShift", "RightShift",
// "LeftControl", "RightControl". Names are matched without regard to case.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Escape, Enter, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Backquote, LeftShift, RightShift, LeftControl, RightControl,
    Count
};
// clang-format on

inline constexpr int KEY_COUNT = static_cast<int>(Key::Count);

std::string KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace platform
