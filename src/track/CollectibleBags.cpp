/*
 * Fills the bag list through TrackGroup and counts the collected bags from that same list on
 * demand.
 */
#include "track/CollectibleBags.h"

#include "track/TrackGroup.h"

void CollectibleBags::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    TrackGroup::CollectAndInitialize(*this, gameManager, CollectibleSkinList);
}

int CollectibleBags::FiredCount() const {
    return TrackGroup::CountFired(CollectibleSkinList);
}
