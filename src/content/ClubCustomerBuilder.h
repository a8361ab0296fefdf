#pragma once
// The club's visitors: registers the customer templates (a man and a woman, people of the club in
// their CustomerType clothes, clearly unlike the dolls: taller, with short hair or a bun, arms and
// legs that swing while they walk) and builds the pool manager under the game manager, with the
// spawn point at the club's entrance and the navigation surface on the club's root. Sets the game
// manager's PoolManager. Call while building the game scene, before the scene wakes up.
#include "platform/math/Vector3.h"

namespace platform {
class GameObject;
class Scene;
class Transform;
}  // namespace platform

class GameManager;
class PoolManager;

class ClubCustomerBuilder {
public:
    static constexpr const char* MAN = "CustomerMan";
    static constexpr const char* WOMAN = "CustomerWoman";
    static constexpr const char* SPAWN = "CustomerSpawnPos";
    static constexpr float WALK_SPEED = 2.2f;
    // The room a walking visitor keeps round itself (shoulders and swinging arms).
    static constexpr float BODY_RADIUS = 0.35f;

    static void RegisterTemplates(platform::Scene& scene);
    // `club` is the club's root; `entrance` the spawn point in its local space.
    static PoolManager& Build(platform::Scene& scene, GameManager& gameManager, platform::Transform& club,
                              const platform::Vector3& entrance);
};
