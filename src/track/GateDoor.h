#pragma once
// Common part of every track gate door: the one-shot trigger volume (a box collider on the door's
// own object, its width along local x), the body-part guard, the current doll, the light haptic.
//
// A door is armed from creation until it fires or its row deactivates it; it is never re-armed.
// Fired() tells the doors that handed out their property apart from those only switched off with
// their row (the dump counts them). Subclasses implement OnDoorEntered; it is called for every
// collider that enters the volume while the door is armed and enabled, and decides itself
// whether the entry qualifies (IsHeadOrPelvis, the doll's sequence flags).
//
// Initialised by its row (or, for a press, its container). Main loop only.
#include "core/CustomBehaviour.h"

class BodyRig;
class Player;

namespace platform {
class Collider;
}

class GateDoor : public CustomBehaviour {
public:
    bool mDoorTriggered = false;

    // Switches the trigger volume off, marks the door spent and disables the component, so it
    // neither fires nor updates again.
    virtual void Deactivate();

    bool IsSpent() const { return mDoorTriggered; }
    bool Fired() const { return mFired; }
    // The game time of the entry that fired the door (that of the physics step that saw it); -1
    // while it has not fired. The door's delayed steps count from here.
    double FiredAt() const { return mFiredAt; }

    // Sets the width (local x) of the trigger volume and fits the door's frame to it: the posts
    // ("PostLeft", "PostRight") stand at its edges and the lintel ("Lintel") spans it.
    void SetDoorWidth(float width);
    float DoorWidth() const;

    // The rig of a doll body part behind `other`: the collider is tagged "BodyPart" and its object
    // carries a BodyRig. nullptr for anything else.
    static const BodyRig* BodyRigOf(const platform::Collider& other);
    // A body part collider whose rig names the head or the pelvis.
    static bool IsHeadOrPelvis(const platform::Collider& other);

    void OnTriggerEnter(platform::Collider& other) final;

protected:
    virtual void OnDoorEntered(platform::Collider& other) = 0;

    // The run's doll (PlayerManager.CurrentPlayer); nullptr when there is none.
    Player* CurrentDoll() const;
    // A light-impact haptic through the vibrations manager (silent while vibration is off).
    void PlayLightHaptic() const;
    // Marks the door spent and fired.
    void MarkFired();
    float WorldX() const;

private:
    bool mFired = false;
    double mFiredAt = -1.0;
};
