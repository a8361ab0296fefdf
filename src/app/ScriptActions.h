#pragma once
// What a running script does to the game: the front end implements these on the input service,
// the state dump and the screenshot writer. Points are screen pixels, bottom-left origin.
#include <array>
#include <string>

#include "platform/math/Vector2.h"

namespace app {

class ScriptActions {
public:
    virtual ~ScriptActions() = default;
    virtual void PointerDown(platform::Vector2 screen) = 0;
    virtual void PointerMove(platform::Vector2 screen) = 0;
    virtual void PointerUp(platform::Vector2 screen) = 0;
    // Axes in -1..1; false when the scene has no joystick to hold (the script goes on).
    virtual bool HoldJoystick(platform::Vector2 axes) = 0;
    virtual void ReleaseJoystick() = 0;
    // Key names are checked when the script is read; false if one is unknown all the same.
    virtual bool KeyDown(const std::string& name) = 0;
    virtual void KeyUp(const std::string& name) = 0;
    virtual void Text(const std::string& text) = 0;
    virtual void Dump() = 0;
    virtual void Screenshot(const std::string& file) = 0;
    // The coming frames last `seconds` each (a virtual clock; a real one keeps its own time).
    virtual void SetFrameTime(double seconds) { (void)seconds; }
    // The screen from the coming frame on.
    virtual void SetScreenSize(int width, int height) { (void)width, (void)height; }
    virtual void SetDpi(float dpi) { (void)dpi; }
    virtual void SetSafeArea(const std::array<float, 4>& area) { (void)area; }
    // Why a finger put down now would reach nothing (the game is still loading), or empty.
    virtual std::string InputNotTaken() const { return {}; }
};

}  // namespace app
