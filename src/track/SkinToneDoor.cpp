/*
 * Colours the door's effects for its tone, then on entry plays the smoke, schedules the skin
 * change and tells the row.
 */
#include "track/SkinToneDoor.h"

#include "doll/Player.h"
#include "platform/render/ParticleSystem.h"
#include "track/GateRowTools.h"
#include "track/SkinToneSelector.h"

void SkinToneDoor::SetParentAndProperties(::SkinTone skinTone, SkinToneSelector* parent) {
    SkinTone = skinTone;
    Parent = parent;
    const LevelManager* levels = GateRowTools::Levels(*this);
    // Tone and parent are already stored, so without a level manager the door still works and its
    // effects keep their own colours.
    if (!levels) return;
    const platform::Color color = levels->GetSkinToneColor(skinTone);
    for (platform::ParticleSystem* effect : particleSystems) effect->StartColor = color;
    if (TriggerSmoke) TriggerSmoke->StartColor = color;
}

void SkinToneDoor::OnDoorEntered(platform::Collider& other) {
    if (!IsHeadOrPelvis(other)) return;
    PlayLightHaptic();
    MarkFired();
    mPoolTriggered = true;
    if (TriggerSmoke) TriggerSmoke->Play();
    // Delayed calls live as long as the door, so switching it off below does not cancel this one.
    Invoke("SetSkin", SKIN_CHANGE_DELAY, [this] {
        // The doll is looked up when the delay ends, so nothing happens if there is none by then.
        if (Player* doll = CurrentDoll()) doll->SetSkin(SkinTone);
    });
    if (Parent) Parent->ChildTriggered(*this);
}
