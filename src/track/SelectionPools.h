#pragma once
// The level's pools: every active Pools under its object (lane forks and full water pools alike),
// collected and initialised in depth-first order. Skin pools standing on their own (not a lane of
// a fork) are no Pools, yet need the game manager to dye the doll: this container initialises
// those too, after the pools, and keeps them in SkinPoolList.
#include <vector>

#include "track/Pools.h"

class SkinPool;

class SelectionPools : public CustomBehaviour {
public:
    std::vector<Pools*> SelectionPoolList;
    std::vector<SkinPool*> SkinPoolList;

    void Initialize(::GameManager& gameManager) override;
    int Count() const { return static_cast<int>(SelectionPoolList.size()); }
    int FiredCount() const;
    int SkinPoolCount() const { return static_cast<int>(SkinPoolList.size()); }
    int SkinPoolFiredCount() const;
};
