#pragma once
// The level's standing props that react to the game (scientists, chairs, dressing boxes): none of
// the track's element groups initialises them, so the level content does it through this
// container, after its element groups. Billboards need no game manager.
#include <vector>

#include "core/CustomBehaviour.h"

class Scientist;
class Box;

class PropGroup : public CustomBehaviour {
public:
    std::vector<Scientist*> Scientists;
    std::vector<Box*> Boxes;

    void Initialize(::GameManager& gameManager) override;
    int BoxesTriggered() const;
};
