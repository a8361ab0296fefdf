/*
 * Fills the list of pipes under this object, with TrackGroup doing both the collecting and the
 * counting.
 */
#include "track/Pipes.h"

#include "track/TrackGroup.h"

void Pipes::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    TrackGroup::CollectAndInitialize(*this, gameManager, PipeList);
}

int Pipes::FiredCount() const {
    return TrackGroup::CountFired(PipeList);
}
