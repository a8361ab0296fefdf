#pragma once
// What a script does, carried out on the game: finger and keys go to the engine's Input service,
// the joystick is driven through the first on-screen Joystick's input override, and dumps and
// screenshots go to the callbacks the front end gives.
#include <functional>
#include <string>

#include "platform/ui/ComponentLink.h"
#include "script/ScriptActions.h"

namespace platform {
class Engine;
class Joystick;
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
    void Dump() override {
        if (OnDump) OnDump();
        mDump();
    }
    void Screenshot(const std::string& file) override { mScreenshot(file); }
    // A virtual clock takes the frame time; a real one is left alone.
    void SetFrameTime(double seconds) override;
    // Whole-screen sizes keep a whole-screen safe area, as a resized window does.
    void SetScreenSize(int width, int height) override;
    void SetDpi(float dpi) override;
    void SetSafeArea(const std::array<float, 4>& area) override;
    std::string InputNotTaken() const override { return InputNotTakenBy ? InputNotTakenBy() : std::string(); }
    // Says why the game takes no input now (GameHost::InputNotTaken); may be empty.
    std::function<std::string()> InputNotTakenBy;
    // Called after the joystick is held or let go (a recording notes it); may be empty.
    std::function<void(bool held, platform::Vector2 axes)> OnJoystick;
    // Called before a script's dump is printed; may be empty.
    std::function<void()> OnDump;

private:
    platform::Engine& mEngine;
    // The joystick last held: kept while it is on screen (the bot holds it nearly every frame in
    // the club, and finding it walks the whole scene).
    platform::ComponentLink<platform::Joystick> mHeld;
    std::function<void()> mDump;
    std::function<void(const std::string&)> mScreenshot;
};

}  // namespace app
