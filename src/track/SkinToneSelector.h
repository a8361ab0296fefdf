#pragma once
// A row of skin-tone doors: one door per anchor, each giving the tone at the same index of
// SkinTones, each behind a pane (FilterRenderers, parallel to the anchors) tinted with its tone.
// The first door the doll's head or pelvis enters switches the row off; the doll is not aligned.
//
// Scene values are set by the level content before Initialize, which creates the doors (copies of
// the level manager's SkinToneDoor) under the anchors. Main loop only.
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class SkinToneDoor;
namespace platform {
class MeshRenderer;
class Transform;
}  // namespace platform

class SkinToneSelector : public CustomBehaviour {
public:
    // Alpha of the tinted panes, out of 255: the doll stays visible behind them.
    static constexpr int FILTER_ALPHA = 150;

    std::vector<platform::Transform*> DoorAnchors;
    std::vector<SkinTone> SkinTones;
    std::vector<platform::MeshRenderer*> FilterRenderers;
    std::vector<SkinToneDoor*> SkinToneDoors;

    void Initialize(::GameManager& gameManager) override;
    void CreateDoors();
    void ChildTriggered(SkinToneDoor& door);
    bool Fired() const;
};
