#pragma once
// The level's repair bags. Initialised by the level content: collects every active CollectibleBag
// under its object and initialises each.
#include <vector>

#include "track/CollectibleBag.h"

class CollectibleBags : public CustomBehaviour {
public:
    std::vector<CollectibleBag*> CollectibleSkinList;

    void Initialize(::GameManager& gameManager) override;
    int Count() const { return static_cast<int>(CollectibleSkinList.size()); }
    int FiredCount() const;
};
