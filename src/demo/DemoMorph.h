#pragma once
// Swings blend shape 0 of the object's skinned mesh from 0 to 100 and back, on the game clock.
#include "platform/scene/Component.h"

namespace app {

class DemoMorph : public platform::Component {
public:
    float CyclesPerSecond = 0.25f;
    // The weight set at the last update (the dump reports it).
    float CurrentWeight() const { return mWeight; }
    void Update() override;

private:
    float mWeight = 0.0f;
};

}  // namespace app
