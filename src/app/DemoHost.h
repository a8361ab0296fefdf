#pragma once
// The program's content until the game itself is plugged in: the loading screen, then the
// renderer's demo scene (or the demo at once with --demo).
//
// Dump fields: "loading" (the percentage shown, while the loading screen is up) and, once the
// demo is loaded, "demo": {"morphWeight", "particles", "burstClicks"}.
#include "app/GameHost.h"

namespace app {

class DemoHost final : public GameHost {
public:
    explicit DemoHost(bool skipLoadingScreen) : mSkipLoadingScreen(skipLoadingScreen) {}

    std::string Name() const override { return "demo"; }
    void Start(platform::Engine& engine, const HostContext& context) override;
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override;

private:
    bool mSkipLoadingScreen;
};

}  // namespace app
