#pragma once
// Where the soft round shadows go: one dark disc under each shadow-casting renderer, lying on
// the top of the highest receiving renderer below it.
//
// A receiver qualifies when it reaches under the caster's centre, its top is not above the
// caster's bottom (a little overlap counts as resting on it) and it is wide enough for the disc.
// The disc is as wide as the caster's footprint, spreads and fades with the height above the
// receiver, and is lifted a hair above the surface so it is not hidden in it. A caster with
// nothing below it has no shadow.
//
// Pure geometry on world bounds, so it runs headless; the front end draws the result.
#include <span>
#include <vector>

#include "platform/math/Vector3.h"

namespace platform {

class Renderer;

struct BlobShadow {
    Vector3 Center;
    float Radius = 0.0f;
    float Opacity = 0.0f;
};

class BlobShadowPlanner {
public:
    static constexpr float SURFACE_LIFT = 0.01f;

    // Only visible renderers should be passed; `opacity` is the shadow's darkness at no height.
    static std::vector<BlobShadow> Plan(std::span<const Renderer* const> renderers, float opacity);
};

}  // namespace platform
