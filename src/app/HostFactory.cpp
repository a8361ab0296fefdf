#include "app/HostFactory.h"

#include "app/DemoHost.h"

namespace app {

std::unique_ptr<GameHost> CreateHost(const AppOptions& options) {
    return std::make_unique<DemoHost>(options.Demo);
}

}  // namespace app
