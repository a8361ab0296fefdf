/*
 * Gathers the money pieces through TrackGroup and derives the taken count from their flags
 * whenever it is asked.
 */
#include "track/CollectibleMoneys.h"

#include "track/TrackGroup.h"

void CollectibleMoneys::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    TrackGroup::CollectAndInitialize(*this, gameManager, CollectibleMoneyList);
}

int CollectibleMoneys::FiredCount() const {
    return TrackGroup::CountFired(CollectibleMoneyList);
}
