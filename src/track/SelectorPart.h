#pragma once
// One lane piece of a selection pool (SelectorRoad, WaterPool) or a standalone skin pool: each
// reacts to the first body part that enters it (any part) and then ignores the doll.
//
// On the piece's object beside its trigger. Initialised by whoever builds it (the selection pool,
// or SelectionPools for a skin pool of its own).
#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class SelectorPart : public CustomBehaviour {
public:
    ::SelectorType SelectorType = ::SelectorType::Road;
    bool mPoolTriggered = false;

    // The doll's skin tone, at once.
    virtual void ChangeSkinTextureTo(SkinTone skinTone);
    // The doll's skin score back to nothing (no piece of the game calls it).
    virtual void EraseAllSkin();
    // Does nothing.
    virtual void ClearPlayer() {}

    void OnTriggerEnter(platform::Collider& other) override;
    bool Fired() const { return mPoolTriggered; }

protected:
    // What the piece does on its first touch, after it has marked itself fired.
    virtual void OnFirstTouch() {}
    // A road lane has no trigger behaviour at all.
    virtual bool ReactsToTouch() const { return true; }
};
