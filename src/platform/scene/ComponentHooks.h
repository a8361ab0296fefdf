#pragma once
// Which of the per-frame moments (FixedUpdate, Update, LateUpdate) a component's class overrides, so
// that each phase of the frame calls only the components that do something in it.
//
// Worked out from the class given to AddComponent: a hook whose member still is Component's own is
// not implemented. Anything the test cannot see through (an override that is not public, a hook
// name made ambiguous by a second base) counts as implemented, so a hook is never missed.
#include <type_traits>

namespace platform {

class Component;

enum ComponentHook : unsigned {
    HOOK_FIXED_UPDATE = 1u << 0,
    HOOK_UPDATE = 1u << 1,
    HOOK_LATE_UPDATE = 1u << 2,
    HOOK_ALL = HOOK_FIXED_UPDATE | HOOK_UPDATE | HOOK_LATE_UPDATE,
};

namespace hook_detail {

using Hook = void (Component::*)();

template <typename T>
concept KeepsBaseFixedUpdate = requires {
    requires std::is_same_v<decltype(&T::FixedUpdate), Hook>;
};
template <typename T>
concept KeepsBaseUpdate = requires {
    requires std::is_same_v<decltype(&T::Update), Hook>;
};
template <typename T>
concept KeepsBaseLateUpdate = requires {
    requires std::is_same_v<decltype(&T::LateUpdate), Hook>;
};

}  // namespace hook_detail

template <typename T>
constexpr unsigned HooksOf() {
    unsigned hooks = 0;
    if constexpr (!hook_detail::KeepsBaseFixedUpdate<T>) hooks |= HOOK_FIXED_UPDATE;
    if constexpr (!hook_detail::KeepsBaseUpdate<T>) hooks |= HOOK_UPDATE;
    if constexpr (!hook_detail::KeepsBaseLateUpdate<T>) hooks |= HOOK_LATE_UPDATE;
    return hooks;
}

}  // namespace platform
