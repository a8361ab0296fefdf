#pragma once
// One tier of the club's unlock hierarchy: the units offered together once every earlier tier
// has been bought.
#include <vector>

class UnitBase;

struct UnlockHierarchy {
    std::vector<UnitBase*> PurchasableUnitBases;
};
