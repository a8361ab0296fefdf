#pragma once
// Reflection for enumerations: the declared members in declaration order, with their names.
//
// An enumeration takes part by specialising EnumTraits<E> with FullName, Members and Names
// (see core/Enums.h). Stored records keep enumerations as their integer values, so look-ups by
// integer are provided for reading them back.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace platform {

template <typename E>
struct EnumTraits;  // specialised per enumeration

template <typename E>
concept ReflectedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::FullName;
    EnumTraits<E>::Members;
    EnumTraits<E>::Names;
};

template <typename E>
constexpr auto ToInt(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

// Position of the value among the declared members, or -1 for an undeclared value.
template <ReflectedEnum E>
constexpr int EnumIndexOf(E value) {
    const auto& members = EnumTraits<E>::Members;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i] == value) return static_cast<int>(i);
    return -1;
}

template <ReflectedEnum E>
constexpr bool IsDeclared(E value) {
    return EnumIndexOf(value) >= 0;
}

// The member's name, or an empty view for an undeclared value.
template <ReflectedEnum E>
constexpr std::string_view EnumName(E value) {
    const int i = EnumIndexOf(value);
    return i < 0 ? std::string_view{} : EnumTraits<E>::Names[static_cast<std::size_t>(i)];
}

template <ReflectedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    const auto& names = EnumTraits<E>::Names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return EnumTraits<E>::Members[i];
    return std::nullopt;
}

template <ReflectedEnum E>
constexpr std::optional<E> EnumFromInt(long long value) {
    for (E member : EnumTraits<E>::Members)
        if (static_cast<long long>(ToInt(member)) == value) return member;
    return std::nullopt;
}

template <ReflectedEnum E>
constexpr std::size_t EnumCount() {
    return EnumTraits<E>::Members.size();
}

}  // namespace platform
