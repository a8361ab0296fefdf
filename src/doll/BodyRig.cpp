#include "doll/BodyRig.h"

#include <algorithm>

#include "doll/Cable.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

void BodyRig::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    Cables = GetGameObject().GetComponentsInChildren<Cable>(true);
    std::reverse(Cables.begin(), Cables.end());
}

void BodyRig::Deactivate() {
    if (platform::Collider* collider = GetGameObject().GetComponent<platform::Collider>())
        collider->SetEnabled(false);
    isActive = false;
    if (!isRoot) return;
    HideAllCables();
    if (!Cables.empty()) Cables[0]->Activate();
}

void BodyRig::Activate() {
    if (platform::Collider* collider = GetGameObject().GetComponent<platform::Collider>())
        collider->SetEnabled(true);
    isActive = true;
    HideAllCables();
    if (Cables.size() >= 2) Cables[1]->Activate();
}

void BodyRig::HideAllCables() {
    for (Cable* cable : Cables) cable->Deactivate();
}
