#pragma once
// The id a tween can be tagged with, so a group of tweens can be killed, paused or completed
// together (TweenManager::Kill(id) and friends). Either a string or an integer; an empty id
// matches nothing.
#include <string>
#include <utility>
#include <variant>

namespace platform {

class TweenId {
public:
    TweenId() = default;
    TweenId(int id) : mValue(id) {}                     // NOLINT: ids read naturally as plain values
    TweenId(std::string id) : mValue(std::move(id)) {}  // NOLINT
    TweenId(const char* id) : mValue(std::string(id ? id : "")) {}  // NOLINT

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(mValue); }
    bool operator==(const TweenId& other) const { return !IsEmpty() && mValue == other.mValue; }

    // For log lines: the id as text, or "(no id)".
    std::string Describe() const {
        if (const int* number = std::get_if<int>(&mValue)) return std::to_string(*number);
        if (const std::string* text = std::get_if<std::string>(&mValue)) return "'" + *text + "'";
        return "(no id)";
    }

private:
    std::variant<std::monostate, int, std::string> mValue;
};

}  // namespace platform
