#pragma once
// A body-resizer door: a rack of syringes showing the size it gives (BigGroup for Large, MidGroup
// for Medium, none for Small). When the doll's head or pelvis enters it, it switches its row off,
// starts her resize and plays its injection: 0.1 s later the effects start and the groups drop in
// 0.15 s, the syringes inject as the middle group lands (0.25 s after entry), and 0.4 s after that
// (0.5 s after entry) the effects stop and the groups rise again.
//
// Copied from the "BodyResizer" template by its row (BodyResizerDoor). The injection routine runs
// on the door's row (the door itself is switched off on entry) and ends with the level. Main loop
// only.
#include <vector>

#include "core/Enums.h"
#include "platform/routine/Routine.h"
#include "track/GateDoor.h"

class BodyResizerDoor;
class Syringe;
namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform

class BodyResizer : public GateDoor {
public:
    static constexpr float GROUP_DOWN_Y = -0.116f;
    static constexpr float GROUP_UP_Y = 0.118f;
    static constexpr float GROUP_MOVE_SECONDS = 0.15f;

    ::SizableArea SizableArea = ::SizableArea::Breasts;
    ::BodyPartSize BodyPartSize = ::BodyPartSize::Small;
    BodyResizerDoor* Parent = nullptr;
    std::vector<Syringe*> Syringes;
    platform::GameObject* MidGroup = nullptr;
    platform::GameObject* BigGroup = nullptr;
    std::vector<platform::ParticleSystem*> particleSystems;

    // Initialises every syringe and hides the top of every liquid column.
    void Initialize(::GameManager& gameManager) override;
    void SetParentAndProperties(BodyResizerDoor* parent, ::SizableArea area, ::BodyPartSize size);

protected:
    void OnDoorEntered(platform::Collider& other) override;

private:
    platform::Routine PlaySyringeAnim();
};
