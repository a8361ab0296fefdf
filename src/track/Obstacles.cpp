/*
 * Fills the list of hazards under this object, with TrackGroup doing both the collecting and the
 * counting.
 */
#include "track/Obstacles.h"

#include "track/TrackGroup.h"

void Obstacles::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    TrackGroup::CollectAndInitialize(*this, gameManager, ObstacleList);
}

int Obstacles::FiredCount() const {
    return TrackGroup::CountFired(ObstacleList);
}
