#pragma once
// Which content the program plays. The game's own host takes over here once it exists; until
// then the loading screen and the renderer's demo scene run.
#include <memory>

#include "app/AppOptions.h"
#include "app/GameHost.h"

namespace app {

std::unique_ptr<GameHost> CreateHost(const AppOptions& options);

}  // namespace app
