#pragma once
// A row of body-resizer doors: every door of the row resizes the same area (breasts or hips) to
// its own size, shown by its syringe group and its size label. The row's title reads "HIPS" or
// "BREASTS"; a Large door is labelled "BIG", a Medium door "SMALL" (a Small door keeps the label it
// has). The first door the doll's head or pelvis enters switches the row off and holds her pelvis
// under it while she is resized.
//
// Scene values are set by the level content before Initialize, which creates the doors (copies of
// the level manager's BodyResizerPrefab, template width) under the anchors. Main loop only.
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class BodyResizer;
class GateLabel;
namespace platform {
class Transform;
}

class BodyResizerDoor : public CustomBehaviour {
public:
    ::SizableArea SizableArea = ::SizableArea::Breasts;
    std::vector<platform::Transform*> DoorAnchors;
    std::vector<BodyPartSize> bodyPartSizes;
    std::vector<GateLabel*> SizeTexts;  // parallel to DoorAnchors
    std::vector<BodyResizer*> bodyResizers;
    GateLabel* DoorText = nullptr;

    void Initialize(::GameManager& gameManager) override;
    void CreateDoors();
    void ChildTriggered(BodyResizer& door);
    bool Fired() const;
};
