#pragma once
// What a script does, carried out on the game: finger and keys go to the engine's Input service,
// the joystick is driven through the first on-screen Joystick's input override, and dumps and
// screenshots go to the callbacks the front end gives.
#include <functional>
#include <string>

#include "app/ScriptActions.h"

namespace platform {
class Engine;
}

namespace app {

class ScriptBridge final : public ScriptActions {
public:
    // The engine must outlive the bridge.
    ScriptBridge(platform::Engine& engine, std::function<void()> dump,
                 std::function<void(const std::string&)> screenshot)
        : mEngine(engine), mDump(std::move(dump)), mScreenshot(std::move(screenshot)) {}

    void PointerDown(platform::Vector2 screen) override;
    void PointerMove(platform::Vector2 screen) override;
    void PointerUp(platform::Vector2 screen) override;
    bool HoldJoystick(platform::Vector2 axes) override;
    void ReleaseJoystick() override;
    bool KeyDown(const std::string& name) override;
    void KeyUp(const std::string& name) override;
    void Text(const std::string& text) override;
    void Dump() override { mDump(); }
    void Screenshot(const std::string& file) override { mScreenshot(file); }

private:
    platform::Engine& mEngine;
    std::function<void()> mDump;
    std::function<void(const std::string&)> mScreenshot;
};

}  // namespace app
