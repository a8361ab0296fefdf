/*
 * Carries out script actions on the engine. Pointer, key and text actions are pushed to the input
 * service as events, while joystick and screen actions change the engine's objects directly.
 * Joystick holds are therefore reported separately through OnJoystick; screen changes need no
 * report, as Recorder compares the screen when a frame starts.
 */
#include "script/ScriptBridge.h"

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
    // Searches again only when the remembered joystick is gone or inactive.
    if (!mHeld || !mHeld->GetGameObject().ActiveInHierarchy()) mHeld = mEngine.FindObjectOfType<platform::Joystick>();
    platform::Joystick* joystick = mHeld.Get();
    // Returns before the callback, so a hold that found no joystick is never reported.
    if (!joystick) return false;
    joystick->SetInputOverride(axes);
    if (OnJoystick) OnJoystick(true, axes);
    return true;
}

void ScriptBridge::ReleaseJoystick() {
    // Goes through the joysticks found rather than just mHeld, because an earlier hold may have
    // left its override on one that has since been replaced.
    for (auto* joystick : mEngine.FindObjectsOfType<platform::Joystick>(true))
        if (joystick->HasInputOverride()) joystick->ClearInputOverride();
    if (OnJoystick) OnJoystick(false, {});
}

void ScriptBridge::SetFrameTime(double seconds) {
    mEngine.Clock().SetFrameTime(seconds);  // a recording's clock passes it on to the virtual one
}

void ScriptBridge::SetScreenSize(int width, int height) {
    platform::ScreenInfo& screen = mEngine.Screen();
    // Has to be worked out before the size changes. At 800x600, a safe area of 0,0,800,600 grows
    // with the screen, while 0,40,800,520 stays as it is.
    const bool whole = screen.SafeX == 0 && screen.SafeY == 0 &&
                       screen.SafeWidth == static_cast<float>(screen.Width) &&
                       screen.SafeHeight == static_cast<float>(screen.Height);
    screen.Width = width;
    screen.Height = height;
    if (whole) {
        screen.SafeWidth = static_cast<float>(width);
        screen.SafeHeight = static_cast<float>(height);
    }
}

void ScriptBridge::SetDpi(float dpi) {
    mEngine.Screen().Dpi = dpi;
}

void ScriptBridge::SetSafeArea(const std::array<float, 4>& area) {
    platform::ScreenInfo& screen = mEngine.Screen();
    screen.SafeX = area[0];
    screen.SafeY = area[1];
    screen.SafeWidth = area[2];
    screen.SafeHeight = area[3];
}

bool ScriptBridge::KeyDown(const std::string& name) {
    const auto key = platform::KeyFromName(name);
    // An unknown name pushes nothing and tells the caller; KeyUp ignores such a name silently.
    if (!key) return false;
    platform::Input::Get(mEngine).PushKeyDown(*key);
    return true;
}

void ScriptBridge::KeyUp(const std::string& name) {
    if (const auto key = platform::KeyFromName(name)) platform::Input::Get(mEngine).PushKeyUp(*key);
}

void ScriptBridge::Text(const std::string& text) {
    platform::Input::Get(mEngine).PushText(text);
}

}  // namespace app
