#pragma once
// Content's description of one transition between animation states, read by AnimatorController.
//
// A transition fires when its trigger (if it names one) is set and every condition holds; firing
// consumes the trigger. Plain data, copied by value.
#include <string>
#include <vector>

namespace platform {

enum class AnimatorConditionMode {
    If,        // bool parameter is true
    IfNot,     // bool parameter is false
    Greater,   // float or integer parameter > Threshold
    Less,      // float or integer parameter < Threshold
    Equals,    // integer parameter == Threshold
    NotEqual,  // integer parameter != Threshold
};

struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0.0f;
};

struct AnimatorTransition {
    // Empty From means "from any state" (checked before the current state's own transitions).
    std::string From;
    std::string To;
    std::string Trigger;  // empty: no trigger needed
    std::vector<AnimatorCondition> Conditions;
    // Only for any-state transitions: may re-enter the state that is already playing. When false,
    // a trigger aimed at the current state stays set until something consumes or resets it.
    bool CanTransitionToSelf = false;
};

}  // namespace platform
