#pragma once
// The level's money pieces. Initialised by the level content: collects every active
// CollectibleMoney under its object and initialises each. The pieces taken so far are the money
// the doll has collected on this run (each is worth one).
#include <vector>

#include "track/CollectibleMoney.h"

class CollectibleMoneys : public CustomBehaviour {
public:
    std::vector<CollectibleMoney*> CollectibleMoneyList;

    void Initialize(::GameManager& gameManager) override;
    int Count() const { return static_cast<int>(CollectibleMoneyList.size()); }
    int FiredCount() const;
    int MoneyCollected() const { return FiredCount() * CollectibleMoney::VALUE; }
};
