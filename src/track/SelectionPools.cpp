#include "track/SelectionPools.h"

#include "track/SkinPool.h"
#include "track/TrackGroup.h"

void SelectionPools::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // The skin pools are gathered first, so lanes the forks make now are not counted among them.
    SkinPoolList = GetGameObject().GetComponentsInChildren<SkinPool>(false);
    TrackGroup::CollectAndInitialize(*this, gameManager, SelectionPoolList);
    for (SkinPool* pool : SkinPoolList) pool->Initialize(gameManager);
}

int SelectionPools::FiredCount() const {
    return TrackGroup::CountFired(SelectionPoolList);
}

int SelectionPools::SkinPoolFiredCount() const {
    return TrackGroup::CountFired(SkinPoolList);
}
