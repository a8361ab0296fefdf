#pragma once
// Builds the overdog: a big, friendly, round dog in a bouncer's black vest, clearly not a doll.
// The object (tagged "Overdog") carries the Overdog, its capsule (CharacterController, also the
// mover that fires the units' triggers) and the carry places on its back; the figure hangs under a
// child "Model" with the animation controller, which bobs while it walks.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {
class Transform;
}

class Overdog;

class ClubOverdogBuilder {
public:
    static constexpr const char* OVERDOG = "Overdog";
    static constexpr const char* MODEL = "Model";
    static constexpr platform::Color FUR_COLOR{0.93f, 0.62f, 0.30f, 1};
    static constexpr platform::Color VEST_COLOR{0.12f, 0.12f, 0.16f, 1};
    static constexpr float CAPSULE_HEIGHT = 2.0f;
    static constexpr float CAPSULE_RADIUS = 0.6f;
    // The dolls it carries are shown larger than on the track, so they read beside its bulk.
    static constexpr float CARRIED_DOLL_SCALE = 1.25f;

    static Overdog& Build(platform::Transform& club, const platform::Vector3& start,
                          const std::vector<platform::Vector3>& carryPlaces);
};
