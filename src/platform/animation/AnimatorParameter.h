#pragma once
// A named parameter of an animation controller and its starting value.
//
// Triggers are bools that a transition consumes when it fires. Plain data, copied by value.
#include <string>

namespace platform {

enum class AnimatorParameterType { Float, Integer, Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float DefaultFloat = 0.0f;
    int DefaultInteger = 0;
    bool DefaultBool = false;
};

}  // namespace platform
