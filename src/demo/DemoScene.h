#pragma once
// The renderer's demo scene: every kind of thing the renderer draws, in one view.
//
// A chequered floor; a striped red box, a dotted yellow ball, a pink ball that morphs into a cube
// and back (blend shape), a green capsule, a blue cylinder, a rounded purple box, an orange
// ring and a teal cone, some of them turning; soft shadows under all of them; a confetti burst
// of little cubes every two seconds and a soft sparkle fountain; a camera and a sun; a title
// label, a textured picture in the corner and a "Burst!" button that fires an extra burst.
//
// Names and colours are public so checks can find the shapes on a screenshot.
#include <string>

#include "platform/math/Color.h"

namespace platform {
class Scene;
}

namespace app {

class DemoScene {
public:
    static constexpr const char* SCENE_NAME = "scnDemo";
    static constexpr const char* BOX = "DemoBox";
    static constexpr const char* BALL = "DemoBall";
    static constexpr const char* MORPH = "DemoMorph";
    static constexpr const char* CAPSULE = "DemoCapsule";
    static constexpr const char* CYLINDER = "DemoCylinder";
    static constexpr const char* ROUNDED_BOX = "DemoRoundedBox";
    static constexpr const char* RING = "DemoRing";
    static constexpr const char* CONE = "DemoCone";
    static constexpr const char* FLOOR = "DemoFloor";
    static constexpr const char* CONFETTI = "DemoConfetti";
    static constexpr const char* SPARKLES = "DemoSparkles";
    static constexpr const char* TITLE = "DemoTitle";
    static constexpr const char* BURST_BUTTON = "DemoBurstButton";
    static constexpr const char* ICON = "DemoIcon";
    static constexpr const char* TITLE_TEXT = "Doll Club";
    static constexpr const char* BUTTON_TEXT = "Burst!";

    static constexpr platform::Color BOX_COLOR{0.90f, 0.16f, 0.20f, 1};
    static constexpr platform::Color BALL_COLOR{0.98f, 0.82f, 0.10f, 1};
    static constexpr platform::Color MORPH_COLOR{0.95f, 0.40f, 0.70f, 1};
    static constexpr platform::Color CAPSULE_COLOR{0.20f, 0.75f, 0.30f, 1};
    static constexpr platform::Color CYLINDER_COLOR{0.20f, 0.40f, 0.95f, 1};
    static constexpr platform::Color BACKGROUND{0.78f, 0.74f, 0.92f, 1};
    static constexpr platform::Color BUTTON_COLOR{0.98f, 0.45f, 0.20f, 1};
    // The textured interface picture: a checkerboard of these two.
    static constexpr platform::Color ICON_LIGHT{1.0f, 1.0f, 1.0f, 1};
    static constexpr platform::Color ICON_DARK{0.15f, 0.55f, 0.35f, 1};

    // Builds the scene's content into `scene` (registered as the "scnDemo" builder).
    static void Build(platform::Scene& scene);
};

}  // namespace app
