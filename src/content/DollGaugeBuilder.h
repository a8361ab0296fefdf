#pragma once
// Builds a doll's life gauge: "HPGauge" (UIDollHP) above the doll's head and its own small root
// canvas "HPGaugeCanvas" with the gauge element on a dark plate: a heart or a skull on the left, the hit
// points in large digits beside it and a bar under them (a dark track with a green fill). Sized to read on a
// phone at the idle camera's distance. Hidden until the doll is placed in the club.
namespace platform {
class GameObject;
}

class UIDollHP;

class DollGaugeBuilder {
public:
    static constexpr float HEIGHT = 2.35f;  // above the doll's root, over the head
    // Canvas units (1080 wide): narrow enough that gauges over neighbouring units, and a gauge beside a
    // unit's price tag, stand clear of each other at the idle camera's distance.
    static constexpr float WIDTH = 200.0f;
    static constexpr float PLATE_HEIGHT = 96.0f;
    static constexpr float BAR_HEIGHT = 20.0f;
    static constexpr float FONT_SIZE = 64.0f;
    static constexpr int CANVAS_ORDER = -1;

    static UIDollHP& Build(platform::GameObject& dollRoot);
};
