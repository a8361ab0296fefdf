#pragma once
// A row of clothes doors: one door per anchor object, each giving the garment at the same index of
// ClothTypes and showing it on a stand. The first door the doll's head or pelvis enters closes the
// row (CloseAll switches every door's trigger volume off; the other garments stay on display).
//
// Scene values are set by the level content before Initialize, which copies the level manager's
// ClothesChanger template under each anchor keeping the template's own local placement. Main loop
// only.
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class ClothesChanger;
namespace platform {
class GameObject;
}

class ClothesChangerDoor : public CustomBehaviour {
public:
    std::vector<platform::GameObject*> AnchorPoints;
    std::vector<ClothType> ClothTypes;
    std::vector<::ClothesChanger*> ClothesChanger;

    void Initialize(::GameManager& gameManager) override;
    void CloseAll();
    bool Fired() const;
};
