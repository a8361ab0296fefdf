/*
 * Carries a script's actions into the running engine. Pointer, key and text calls are pushed to
 * the Input service, looked up from the engine at each call, while the joystick is steered through
 * an override set on the Joystick object itself.
 */
#include "app/ScriptBridge.h"

#include "platform/input/Input.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Joystick.h"

namespace app {

void ScriptBridge::PointerDown(platform::Vector2 screen) {
    platform::Input::Get(mEngine).PushPointerDown(screen);
}
void ScriptBridge::PointerMove(platform::Vector2 screen) {
    platform::Input::Get(mEngine).PushPointerMove(screen);
}
void ScriptBridge::PointerUp(platform::Vector2 screen) {
    platform::Input::Get(mEngine).PushPointerUp(screen);
}

bool ScriptBridge::HoldJoystick(platform::Vector2 axes) {
    auto* joystick = mEngine.FindObjectOfType<platform::Joystick>();
    if (!joystick) return false;
    joystick->SetInputOverride(axes);
    return true;
}

void ScriptBridge::ReleaseJoystick() {
    // Clears every override found, not just the first joystick's, since a fresh search need not
    // meet the held one first.
    for (auto* joystick : mEngine.FindObjectsOfType<platform::Joystick>(true))
        if (joystick->HasInputOverride()) joystick->ClearInputOverride();
}

bool ScriptBridge::KeyDown(const std::string& name) {
    const auto key = platform::KeyFromName(name);
    if (!key) return false;
    platform::Input::Get(mEngine).PushKeyDown(*key);
    return true;
}

void ScriptBridge::KeyUp(const std::string& name) {
    // An unknown name does nothing here; KeyDown is the call that reports it.
    if (const auto key = platform::KeyFromName(name)) platform::Input::Get(mEngine).PushKeyUp(*key);
}

void ScriptBridge::Text(const std::string& text) {
    platform::Input::Get(mEngine).PushText(text);
}

}  // namespace app
