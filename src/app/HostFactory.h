#pragma once
// Which content the program plays: the game (DollClubHost), or with --demo the renderer's demo
// scene (DemoHost).
#include <memory>

#include "app/AppOptions.h"
#include "app/GameHost.h"

namespace app {

std::unique_ptr<GameHost> CreateHost(const AppOptions& options);

}  // namespace app
