#pragma once
// A water pool across the whole track: the first body part in it starts the doll's bubble bath,
// which washes her 0.75 s later.
#include "track/Pools.h"

class WaterFullPool : public Pools {
public:
    bool mPoolTriggered = false;

    void Clean() override;
    void OnTriggerEnter(platform::Collider& other) override;
    bool Fired() const override { return mPoolTriggered; }
};
