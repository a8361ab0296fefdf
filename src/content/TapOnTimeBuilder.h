#pragma once
// The tap-on-time templates: a horizontal scale for the HUD (one layout for each alignment: both move
// the pointer along the scale's x, the vertical one stands higher on the screen) and a 3D target (a
// ring on a post with a reload icon above it). RegisterTemplates puts them in the engine's registry;
// Configure points the mechanic at them.
class TapOnTime;

namespace platform {
class Engine;
}

class TapOnTimeBuilder {
public:
    static constexpr const char* SCALE_VERTICAL = "TapOnTimeScaleVertical";
    static constexpr const char* SCALE_HORIZONTAL = "TapOnTimeScaleHorizontal";
    static constexpr const char* TARGET = "TapOnTimeTarget";
    static constexpr float SCALE_WIDTH = 900.0f;
    // Seconds between accepted taps on the scale.
    static constexpr float FIRE_INTERVAL = 1.0f;

    static void RegisterTemplates(platform::Engine& engine);
    static void Configure(TapOnTime& mechanic);
};
