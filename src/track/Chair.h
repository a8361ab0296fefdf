#pragma once
// A chair by the track. PlayAnimation plays a named state of its controller; it has no other
// behaviour. RotatingPart and PlayerPos are scene references with no behaviour in the game.
#include <string>

#include "core/CustomBehaviour.h"

class Chair : public CustomBehaviour {
public:
    platform::Transform* RotatingPart = nullptr;
    platform::Transform* PlayerPos = nullptr;

    void PlayAnimation(const std::string& stateName);
};
