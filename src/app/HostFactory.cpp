/*
 * Makes the host the options choose, owned by the caller; Demo wins when Portrait is set as well.
 */
#include "app/HostFactory.h"

#include "app/DemoHost.h"
#include "app/DollClubHost.h"
#include "app/PortraitHost.h"

namespace app {

std::unique_ptr<GameHost> CreateHost(const AppOptions& options) {
    if (options.Demo) return std::make_unique<DemoHost>();
    if (options.Portrait) return std::make_unique<PortraitHost>();
    return std::make_unique<DollClubHost>();
}

}  // namespace app
