#pragma once
// The level's lasers and saws. Initialised by the level content: collects every active Obstacle
// under its object and initialises each.
#include <vector>

#include "track/Obstacle.h"

class Obstacles : public CustomBehaviour {
public:
    std::vector<Obstacle*> ObstacleList;

    void Initialize(::GameManager& gameManager) override;
    int Count() const { return static_cast<int>(ObstacleList.size()); }
    int FiredCount() const;
};
