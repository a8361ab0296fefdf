#pragma once
// A fork of the track into a left and a right lane, each a water pool or plain road. Initialize
// copies the lane templates (SelectorParts, by SelectorType value: the water lane, then the road
// lane) under the two anchors, exactly at their place and orientation, and initialises them.
//
// SelectorParts are template names registered with the engine; an unknown name, or a type out of
// the list, leaves that lane empty (logged). The lanes are children of the anchors and go with the
// pool. Initialised by SelectionPools.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "track/Pools.h"

class SelectorPart;

class SelectionPool : public Pools {
public:
    std::vector<std::string> SelectorParts;
    platform::Transform* RightAnchor = nullptr;
    platform::Transform* LeftAnchor = nullptr;
    SelectorType RightSelectorType = SelectorType::WaterPool;
    SelectorType LeftSelectorType = SelectorType::Road;
    SelectorPart* RightSelector = nullptr;
    SelectorPart* LeftSelector = nullptr;

    void Initialize(::GameManager& gameManager) override;
    bool Fired() const override;

private:
    void CreateParts();
    SelectorPart* CreatePart(const std::string* templateName, platform::Transform* anchor);
    const std::string* TemplateFor(SelectorType type) const;
};
