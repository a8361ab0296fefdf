#pragma once
// One area of the club (dance floor, stage, bar, hot tub): a fixed list of units that share one
// price, taken from remote configuration for the area's type. The area's type also names its
// saved record ("Dance", "Stage", "Bar", "HotTub").
//
// Set-up: the area manager initialises the areas after it has loaded the saved units. Initialize
// sets Price, then for each unit in order: TotalPrice = Price, the unit's Initialize, Type = Type.
// Main loop only.
#include <string>
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class UnitBase;

class AreaBase : public CustomBehaviour {
public:
    AreaTypes Type = AreaTypes::Dance;
    int Price = 0;
    std::vector<UnitBase*> UnitList;

    void Initialize(::GameManager& gameManager) override;
    // The preference key of the area's saved units: the name of its type.
    std::string SaveKey() const;
};
