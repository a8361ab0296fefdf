#pragma once
// The renderer's demo scene (--demo): every kind of thing the renderer draws, in one view.
//
// Dump fields: "demo": {"morphWeight", "particles", "burstClicks"}.
#include "app/GameHost.h"

namespace app {

class DemoHost final : public GameHost {
public:
    std::string Name() const override { return "demo"; }
    void Start(platform::Engine& engine, const HostContext& context) override;
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override;
};

}  // namespace app
