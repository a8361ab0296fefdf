#pragma once
// The game's icon (`dollclub icon SIZE FILE`): the doll as the game builds her, dressed and with her
// hair done, seen from the front against the club's pink, drawn by the game's own renderer.
//
// The scene holds only the doll, a light and the camera; nothing is read or saved but the content
// files. The front end takes the picture (--screenshot) once the doll has settled in her pose.
//
// Dump fields: "portrait": {"doll": bool} (whether the doll template could be built).
#include "app/GameHost.h"
#include "platform/math/Color.h"

namespace app {

class PortraitHost final : public GameHost {
public:
    static constexpr const char* SCENE_NAME = "scnPortrait";
    // The club's purple behind her, so the icon reads as the game's at the size of a menu entry.
    static constexpr platform::Color BACKDROP{150 / 255.0f, 70 / 255.0f, 190 / 255.0f, 1.0f};
    std::string Name() const override { return "portrait"; }
    void Start(platform::Engine& engine, const HostContext& context) override;
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override;

private:
    bool mDollBuilt = false;
};

}  // namespace app
