#pragma once
// The level's mud and water pipes. Initialised by the level content: collects every active Pipe
// under its object and initialises each.
#include <vector>

#include "track/Pipe.h"

class Pipes : public CustomBehaviour {
public:
    std::vector<Pipe*> PipeList;

    void Initialize(::GameManager& gameManager) override;
    int Count() const { return static_cast<int>(PipeList.size()); }
    int FiredCount() const;
};
