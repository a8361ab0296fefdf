#pragma once
// The line across the finish platform that ends the run: the first doll body part through its box
// trigger disarms it and, unless the level offers end-of-level skill doors (then the doll's door starts
// it), starts the finish sequence with no skill chosen. Re-armed at every OnStartGame.
//
// Initialised by its platform; the box collider is on the same object. Main loop only.
#include "core/CustomBehaviour.h"

class LevelFinishPlatform;

class FinishLine : public CustomBehaviour {
public:
    ::LevelFinishPlatform* Platform = nullptr;

    void Initialize(::GameManager& gameManager) override;
    void OnStartGame();
    void OnTriggerEnter(platform::Collider& other) override;

    bool IsTriggered() const { return mFinishLineTriggered; }

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    bool mFinishLineTriggered = false;
};
