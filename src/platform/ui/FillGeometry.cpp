/*
 * Builds the point lists for whole and partly filled shapes. Outline makes the convex polygon, and
 * the two fills take it as input: ClipLinear cuts it along one axis-parallel line, while
 * RadialTriangles orders its corners around the rectangle's centre and fans them into triangles.
 * The radial fill relies on the outline being convex with that centre inside, since RayExit finds
 * where the sweep's two edges meet it. No state is kept between calls.
 */
#include "platform/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"

namespace platform {
namespace {

// Covers a fixed 90 degrees counter-clockwise and includes both ends, so 8 segments give 9 points,
// 11.25 degrees apart.
void AddArc(std::vector<Vector2>& out, Vector2 centre, Vector2 radius, float fromDeg, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float a = (fromDeg + 90.0f * static_cast<float>(i) / segments) * Mathf::DEG2RAD;
        out.push_back({centre.x + std::cos(a) * radius.x, centre.y + std::sin(a) * radius.y});
    }
}

// Keeps the side of the line where `inside` holds; `cut` gives the crossing of an edge.
template <typename Inside, typename Cut>
std::vector<Vector2> ClipHalfPlane(const std::vector<Vector2>& polygon, Inside inside, Cut cut) {
    std::vector<Vector2> out;
    // Keeps the point order. A square from 0 to 10 cut at x <= 4 gives (0,0), (4,0), (4,10),
    // (0,10): the edges leaving and re-entering the kept side each add one crossing.
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const bool aIn = inside(a), bIn = inside(b);
        if (aIn) out.push_back(a);
        if (aIn != bIn) out.push_back(cut(a, b));
    }
    return out;
}

// Where a ray from inside a convex polygon leaves it.
Vector2 RayExit(const std::vector<Vector2>& polygon, Vector2 from, Vector2 direction) {
    // Solves from + t * direction = a + u * e with cross products: t is the distance along the
    // ray, u the position along the edge, 0 to 1.
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], e = polygon[(i + 1) % polygon.size()] - a;
        const float denom = direction.x * e.y - direction.y * e.x;
        // Parallel and zero-length edges have no single crossing and would divide by about zero.
        if (std::fabs(denom) < 1e-12f) continue;
        const Vector2 w = a - from;
        const float t = (w.x * e.y - w.y * e.x) / denom;
        const float u = (w.x * direction.y - w.y * direction.x) / denom;
        // The slack on u stops a ray through a corner from slipping between both neighbouring
        // edges by rounding.
        if (t >= 0.0f && u >= -1e-5f && u <= 1.0f + 1e-5f) best = std::min(best, t);
    }
    return best == std::numeric_limits<float>::max() ? from : from + direction * best;
}

// Degrees counter-clockwise from the positive x axis with y up, matching std::atan2 in
// RadialTriangles.
float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom:
            return -90.0f;
        case FillOrigin::Right:
            return 0.0f;
        case FillOrigin::Top:
            return 90.0f;
        case FillOrigin::Left:
            return 180.0f;
    }
    return -90.0f;
}

Vector2 Direction(float degrees) {
    const float a = degrees * Mathf::DEG2RAD;
    return {std::cos(a), std::sin(a)};
}

}  // namespace

std::vector<Vector2> FillGeometry::Outline(ImageShape shape, const Rect& rect, float cornerRadius) {
    std::vector<Vector2> out;
    if (rect.width <= 0.0f || rect.height <= 0.0f) return out;
    const Vector2 c = rect.Center();
    if (shape == ImageShape::Ellipse) {
        for (int q = 0; q < 4; ++q) {
            AddArc(out, c, {rect.width * 0.5f, rect.height * 0.5f}, 90.0f * q, SEGMENTS_PER_QUARTER);
            out.pop_back();  // the next quarter starts there
        }
        return out;
    }
    const float r = std::clamp(cornerRadius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    if (r <= 0.0f) return {rect.Min(), {rect.XMax(), rect.YMin()}, rect.Max(), {rect.XMin(), rect.YMax()}};
    // The four arcs run counter-clockwise from the bottom right corner, and the straight sides are
    // simply the gaps between them. With r at half the shorter side, neighbouring arcs meet and a
    // point may appear twice.
    AddArc(out, {rect.XMax() - r, rect.YMin() + r}, {r, r}, -90.0f, SEGMENTS_PER_QUARTER);
    AddArc(out, {rect.XMax() - r, rect.YMax() - r}, {r, r}, 0.0f, SEGMENTS_PER_QUARTER);
    AddArc(out, {rect.XMin() + r, rect.YMax() - r}, {r, r}, 90.0f, SEGMENTS_PER_QUARTER);
    AddArc(out, {rect.XMin() + r, rect.YMin() + r}, {r, r}, 180.0f, SEGMENTS_PER_QUARTER);
    return out;
}

std::vector<Vector2> FillGeometry::ClipLinear(const std::vector<Vector2>& polygon, const Rect& rect,
                                              FillMethod method, FillOrigin origin, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return {};
    if (amount >= 1.0f) return polygon;
    const bool vertical = method == FillMethod::Vertical;
    const bool fromFar = vertical ? origin == FillOrigin::Top : origin == FillOrigin::Right;
    const float lo = vertical ? rect.YMin() : rect.XMin();
    const float length = vertical ? rect.height : rect.width;
    // With XMin 10, width 200 and amount 0.25, a fill from the left keeps x <= 60 and one from the
    // right keeps x >= 160.
    const float edge = fromFar ? lo + length * (1.0f - amount) : lo + length * amount;
    auto coord = [vertical](Vector2 p) { return vertical ? p.y : p.x; };
    auto inside = [&](Vector2 p) { return fromFar ? coord(p) >= edge : coord(p) <= edge; };
    auto cut = [&](Vector2 a, Vector2 b) {
        // Never divides by zero: ClipHalfPlane asks for a cut only when a and b lie on different
        // sides of the edge.
        const float t = (edge - coord(a)) / (coord(b) - coord(a));
        return Vector2::LerpUnclamped(a, b, t);
    };
    return ClipHalfPlane(polygon, inside, cut);
}

std::vector<Vector2> FillGeometry::RadialTriangles(const std::vector<Vector2>& outline, const Rect& rect,
                                                   FillOrigin origin, bool clockwise, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || outline.size() < 3) return {};
    const Vector2 c = rect.Center();
    const float start = StartAngle(origin);
    const float sweep = amount * 360.0f;
    const float sign = clockwise ? -1.0f : 1.0f;

    // Outline corners inside the sweep, ordered along it, between the sweep's two edge points.
    std::vector<std::pair<float, Vector2>> corners;
    for (const Vector2& v : outline) {
        const float angle = std::atan2(v.y - c.y, v.x - c.x) * Mathf::RAD2DEG;
        // std::fmod keeps the sign of its input, so negatives are lifted into 0..360. Clockwise
        // from Bottom (-90), a corner at 180 gives -270, then 90: a quarter turn along.
        float along = std::fmod(sign * (angle - start), 360.0f);
        if (along < 0.0f) along += 360.0f;
        // Corners exactly on the sweep's edges are left out because the RayExit points already
        // stand there.
        if (along > 0.0f && along < sweep) corners.emplace_back(along, v);
    }
    // The outline starts at its own first corner and runs counter-clockwise, so neither its start
    // nor its direction need match the sweep.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector2> boundary{RayExit(outline, c, Direction(start))};
    for (const auto& corner : corners) boundary.push_back(corner.second);
    boundary.push_back(RayExit(outline, c, Direction(start + sign * sweep)));

    std::vector<Vector2> triangles;
    // A quarter fill of a square, clockwise from Bottom, has the boundary bottom middle, bottom
    // left corner, left middle: two triangles. Clockwise sweeps give clockwise triangles.
    for (std::size_t i = 0; i + 1 < boundary.size(); ++i) {
        triangles.push_back(c);
        triangles.push_back(boundary[i]);
        triangles.push_back(boundary[i + 1]);
    }
    return triangles;
}

float FillGeometry::Area(const std::vector<Vector2>& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // Shoelace sum: each term is twice the signed area of the triangle from the coordinate
        // origin to the edge.
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

}  // namespace platform
