/*
 * Finds the scientists and boxes under its object, initialises them and counts the boxes already
 * triggered.
 */
#include "track/PropGroup.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "track/Box.h"
#include "track/Scientist.h"

void PropGroup::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // The false leaves out inactive objects, so a prop that is switched off at this moment is not
    // initialised here.
    Scientists = GetGameObject().GetComponentsInChildren<Scientist>(false);
    Boxes = GetGameObject().GetComponentsInChildren<Box>(false);
    for (Scientist* scientist : Scientists) scientist->Initialize(gameManager);
    for (Box* box : Boxes) box->Initialize(gameManager);
}

int PropGroup::BoxesTriggered() const {
    return static_cast<int>(
        std::count_if(Boxes.begin(), Boxes.end(), [](const Box* box) { return box->mBoxTriggered; }));
}
