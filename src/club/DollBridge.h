#pragma once
// What the club asks of a doll object. The club holds dolls as scene objects and reaches their
// behaviour only through this interface, so it does not depend on the run doll's class: the game's
// set-up installs PlayerDollBridge (real dolls through the player manager's serializer), and
// StandInDollBridge (simple figures) serves tests and clubs built without one.
//
// Ownership: a bridge is shared by the area manager and the overdog manager and outlives both.
// Every call runs on the main loop; `doll` is always a live scene object.
#include <string>

#include "core/Enums.h"
#include "doll/DollData.h"

namespace platform {
class GameObject;
class Scene;
class Transform;
}  // namespace platform

class DollBridge {
public:
    virtual ~DollBridge() = default;

    // The doll's look as a saved record.
    virtual DollData SerializePlayer(platform::GameObject& doll) = 0;
    // A new doll object built from a record, at the scene root; the caller places it.
    virtual platform::GameObject* Deserialize(const DollData& data, platform::Scene& scene) = 0;

    // Puts the doll under `parent` at zero local placement, detached from the run's events, playing `anim`.
    virtual void PutPlayerAsDoll(platform::GameObject& doll, platform::Transform& parent, DollAnim anim) = 0;
    virtual void SetDollAnim(platform::GameObject& doll, DollAnim anim) = 0;
    // The doll's hit points, 0..10.
    virtual int GetHPofDoll(platform::GameObject& doll) = 0;
    virtual void ActivateHpUI(platform::GameObject& doll, int hp, float rotation) = 0;
    virtual void UpdateHp(platform::GameObject& doll, int hp) = 0;

    // Detaches the doll from the run's events.
    virtual void DestroyAction(platform::GameObject& doll) = 0;
    // Hides the performance props.
    virtual void CloseSkillObjects(platform::GameObject& doll) = 0;
    // At least one leg is present.
    virtual bool IsHaveLegs(platform::GameObject& doll) = 0;
    // Sets a trigger of the doll's animation controller ("PlayerIdle", "CatWalk", "Fly").
    virtual void SetAnimationTrigger(platform::GameObject& doll, const std::string& trigger) = 0;

    // The doll of the run just finished (the player manager's current player), or nullptr.
    virtual platform::GameObject* LastRunDoll(platform::Scene& scene) = 0;
};
