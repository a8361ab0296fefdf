#pragma once
// A level's container of one family of track gates: Initialize collects every active element of
// type T in its own hierarchy (depth-first hierarchy order) into List and initialises each in that
// order. T is a gate row (or a spare-part press) with Initialize(GameManager) and Fired().
//
// Owned by the level content (a component on the group's object); the elements are components of
// its children and live as long as it does. Main loop only.
#include <vector>

#include "core/CustomBehaviour.h"
#include "platform/scene/GameObject.h"

template <typename T>
class GateGroup : public CustomBehaviour {
public:
    std::vector<T*> List;

    void Initialize(::GameManager& gameManager) override {
        CustomBehaviour::Initialize(gameManager);
        List = GetGameObject().template GetComponentsInChildren<T>(false);
        for (T* element : List) element->Initialize(gameManager);
    }

    // Elements (rows or presses) and those of them that have fired, for the state dump.
    int Count() const { return static_cast<int>(List.size()); }
    int FiredCount() const {
        int fired = 0;
        for (const T* element : List)
            if (element->Fired()) ++fired;
        return fired;
    }
};
