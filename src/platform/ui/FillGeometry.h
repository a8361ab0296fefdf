#pragma once
// The shapes images are drawn with, as polygons in the image's own rectangle space (canvas
// units, y up): the outline of a rectangle, rounded rectangle or ellipse, and the part of it a
// fill amount shows. Pure geometry, so the drawer stays small and the fill rules can be tested
// without a window.
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

namespace platform {

class FillGeometry {
public:
    static constexpr int SEGMENTS_PER_QUARTER = 8;

    // Convex outline, counter-clockwise. The corner radius is limited to half the shorter side.
    static std::vector<Vector2> Outline(ImageShape shape, const Rect& rect, float cornerRadius);
    // The part of a convex polygon a horizontal or vertical fill shows (a convex polygon again,
    // empty for amount 0). Horizontal fills grow from Left or Right (other origins count as Left),
    // vertical ones from Bottom or Top (other origins count as Bottom).
    static std::vector<Vector2> ClipLinear(const std::vector<Vector2>& polygon, const Rect& rect,
                                           FillMethod method, FillOrigin origin, float amount);
    // A radial sweep of `amount` (0..1 of a full turn) around the rectangle's centre, from the
    // origin's side, as triangles (three points each) inside the convex outline.
    static std::vector<Vector2> RadialTriangles(const std::vector<Vector2>& outline, const Rect& rect,
                                                FillOrigin origin, bool clockwise, float amount);
    // Area of a simple polygon (positive when counter-clockwise).
    static float Area(const std::vector<Vector2>& polygon);
};

}  // namespace platform
