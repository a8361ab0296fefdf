#pragma once
// Animation triggers of the overdog.
#include <string>

struct OverdogTriggers {
    static inline const std::string IDLE = "Idle";
    static inline const std::string WALK = "Walk";
};
