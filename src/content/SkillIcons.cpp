/*
 * Paints a skill's picture pixel by pixel from shapes described as functions. Circle, Limb and
 * Ring each return a function giving the distance from a point to their edge, negative inside;
 * Union and Cut combine such functions into new ones, and Pictogram builds one for the whole
 * picture. Draw then asks that function twice for each pixel, once for the shadow and once for the
 * white figure, and turns the distance into a soft edge. The shapes capture their data by value,
 * so they outlive the calls that made them.
 */
#include "content/SkillIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

using platform::Color;
using platform::Vector2;

namespace {

// Signed distance to a shape in picture units (the pictogram's square spans 0..1, y up).
using Shape = std::function<float(Vector2)>;

Shape Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return Vector2::Distance(p, centre) - radius; };
}

// A limb: segments through the points with rounded joints.
Shape Limb(std::vector<Vector2> points, float radius) {
    // Finds the nearest point on each segment and keeps the smallest distance. For the segment
    // {0.5, 0.7} to {0.5, 0.48} and p = {0.6, 0.59}, t is 0.0242 / 0.0484 = 0.5 and the distance
    // 0.1, so a radius of 0.045 gives 0.055, outside. With fewer than two points the loop does not
    // run and the limb is nowhere.
    return [=](Vector2 p) {
        float best = 1e9f;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Vector2 a = points[i], ab = points[i + 1] - a, ap = p - a;
            // Clamping t keeps the nearest point on the segment, which rounds the ends. The lower
            // bound on the divisor covers two equal points: t becomes 0 and the segment acts as a
            // dot.
            const float t = std::clamp(Vector2::Dot(ap, ab) / std::max(ab.SqrMagnitude(), 1e-6f), 0.0f, 1.0f);
            best = std::min(best, Vector2::Distance(p, a + ab * t));
        }
        return best - radius;
    };
}

// The width counts to each side of the radius, so the line is twice as thick: radius 0.07 with
// width 0.02 covers 0.05 to 0.09.
Shape Ring(Vector2 centre, float radius, float width) {
    return [=](Vector2 p) { return std::abs(Vector2::Distance(p, centre) - radius) - width; };
}

// The nearest shape wins, so a point inside one part is inside the whole. An empty list gives 1e9,
// which draws nothing.
Shape Union(std::vector<Shape> shapes) {
    return [shapes](Vector2 p) {
        float best = 1e9f;
        for (const Shape& s : shapes) best = std::min(best, s(p));
        return best;
    };
}

// Keeps what is in a but not in b: negating b turns its inside into outside, and the larger value
// demands both. At the centre of the guitar's hole b is -0.055, so the result is 0.055, outside,
// though the body covers that point.
Shape Cut(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}

// A radius, so limbs are 0.09 thick.
constexpr float LIMB = 0.045f;

// A person: head, and the body and limbs as given.
Shape Person(Vector2 head, std::vector<std::vector<Vector2>> limbs) {
    std::vector<Shape> parts{Circle(head, 0.085f)};
    for (auto& limb : limbs) parts.push_back(Limb(std::move(limb), LIMB));
    return Union(std::move(parts));
}

// Coordinates may pass 1 a little, as the raised arms do with 0.98 + 0.045, because the pane has
// room above and below the square. To the sides there is far less.
Shape Pictogram(PlayerSkills skill) {
    switch (skill) {
        case PlayerSkills::BellyDance: {
            std::vector<Shape> parts{Person({0.5f, 0.8f}, {{{0.5f, 0.7f}, {0.5f, 0.48f}},
                                                            {{0.5f, 0.66f}, {0.32f, 0.74f}, {0.4f, 0.92f}},
                                                            {{0.5f, 0.66f}, {0.68f, 0.74f}, {0.6f, 0.92f}},
                                                            {{0.48f, 0.44f}, {0.4f, 0.26f}, {0.44f, 0.06f}},
                                                            {{0.52f, 0.44f}, {0.6f, 0.26f}, {0.56f, 0.06f}}})};
            // The belt: centres run from 0.36 to 0.64 in steps of 0.07, twice the radius, so the
            // five coins just touch.
            for (int i = 0; i < 5; ++i) parts.push_back(Circle({0.36f + 0.07f * static_cast<float>(i), 0.44f}, 0.035f));
            return Union(parts);
        }
        case PlayerSkills::Twerk:
            return Union({Person({0.3f, 0.66f}, {{{0.37f, 0.62f}, {0.6f, 0.52f}},
                                                 {{0.42f, 0.6f}, {0.5f, 0.36f}},
                                                 {{0.62f, 0.48f}, {0.56f, 0.28f}, {0.6f, 0.06f}},
                                                 {{0.68f, 0.48f}, {0.76f, 0.28f}, {0.72f, 0.06f}}}),
                          Circle({0.68f, 0.52f}, 0.1f)});
        case PlayerSkills::Guitar:
            // The hole is cut from the joined body, since it lies where the two circles meet;
            // cutting only one would leave the other filling it. The neck and head are added
            // afterwards.
            return Union({Cut(Union({Circle({0.4f, 0.3f}, 0.19f), Circle({0.54f, 0.48f}, 0.13f)}),
                              Circle({0.46f, 0.39f}, 0.055f)),
                          Limb({{0.56f, 0.5f}, {0.82f, 0.86f}}, 0.04f), Limb({{0.81f, 0.86f}, {0.88f, 0.95f}}, 0.06f)});
        case PlayerSkills::Saxophone:
            // The body with three keys, the bell opening upwards and the neck to the mouthpiece.
            return Union({Cut(Union({Limb({{0.6f, 0.86f}, {0.44f, 0.36f}, {0.5f, 0.2f}, {0.64f, 0.22f}}, 0.065f),
                                     Circle({0.7f, 0.32f}, 0.13f)}),
                              Union({Circle({0.565f, 0.74f}, 0.022f), Circle({0.53f, 0.62f}, 0.022f),
                                     Circle({0.495f, 0.5f}, 0.022f), Circle({0.72f, 0.36f}, 0.07f)})),
                          Limb({{0.6f, 0.86f}, {0.54f, 0.95f}, {0.46f, 0.97f}}, 0.03f)});
        case PlayerSkills::Cleaning:
            // The second limb repeats its first point at the end because Limb does not close a
            // path itself. It draws only the outline, so the middle stays open.
            return Union({Limb({{0.32f, 0.95f}, {0.58f, 0.34f}}, 0.035f),
                          Limb({{0.46f, 0.3f}, {0.74f, 0.3f}, {0.8f, 0.1f}, {0.44f, 0.1f}, {0.46f, 0.3f}}, 0.05f),
                          Ring({0.24f, 0.3f}, 0.07f, 0.02f), Ring({0.18f, 0.5f}, 0.045f, 0.018f),
                          Ring({0.84f, 0.5f}, 0.05f, 0.018f)});
        case PlayerSkills::YogaAir:
            return Person({0.5f, 0.8f}, {{{0.5f, 0.7f}, {0.5f, 0.46f}},
                                         {{0.5f, 0.68f}, {0.4f, 0.86f}, {0.5f, 0.98f}},
                                         {{0.5f, 0.68f}, {0.6f, 0.86f}, {0.5f, 0.98f}},
                                         {{0.5f, 0.46f}, {0.5f, 0.06f}},
                                         {{0.5f, 0.46f}, {0.68f, 0.34f}, {0.52f, 0.26f}}});
        default:  // the pike: hands and feet on the floor, hips high
            return Person({0.3f, 0.3f}, {{{0.22f, 0.1f}, {0.34f, 0.4f}, {0.5f, 0.7f}},
                                         {{0.5f, 0.7f}, {0.82f, 0.1f}}});
    }
}

Color SkillColor(PlayerSkills skill) {
    // Indexed by the enum's numeric value, so the order here must follow the enum, and a new skill
    // needs an entry. A value outside 0 to 6 takes the first colour.
    static constexpr Color COLORS[] = {{0.95f, 0.35f, 0.60f, 1}, {0.70f, 0.30f, 0.90f, 1},
                                       {0.95f, 0.55f, 0.15f, 1}, {0.92f, 0.70f, 0.10f, 1},
                                       {0.30f, 0.70f, 0.95f, 1}, {0.35f, 0.78f, 0.45f, 1},
                                       {0.20f, 0.58f, 0.52f, 1}};
    const int i = static_cast<int>(skill);
    return COLORS[i >= 0 && i < 7 ? i : 0];
}

// At t = 0 the result is a, at 1 it is b. t is not clamped, so callers keep it within 0 to 1; the
// alpha of both inputs is ignored and the result is opaque.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

}  // namespace

std::shared_ptr<platform::Texture> SkillIcons::Draw(PlayerSkills skill) {
    auto texture = std::make_shared<platform::Texture>("SkillIcon", WIDTH, HEIGHT);
    texture->SetWrap(platform::TextureWrap::Clamp);
    const Color base = SkillColor(skill);
    const Shape picture = Pictogram(skill);
    // The pictogram's square fills the pane's width, a little above its middle; a soft darker
    // copy under it lifts it off the colour.
    const float side = static_cast<float>(WIDTH) * 0.9f, pixel = 1.0f / side;
    // With side 115.2, left is 6.4 and bottom 44.8 * 0.6 = 26.88, leaving 17.92 above the square.
    const float left = (static_cast<float>(WIDTH) - side) / 2, bottom = (static_cast<float>(HEIGHT) - side) * 0.6f;
    const Color shadow = Mix(base, Color{0, 0, 0, 1}, 0.35f);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const float v = static_cast<float>(y) / static_cast<float>(HEIGHT - 1);
            Color colour = Mix(base, Color{1, 1, 1, 1}, 0.25f * v);  // lighter towards the top
            // Maps the pixel's centre, hence the 0.5, into picture units: x = 64 gives (64.5 -
            // 6.4) / 115.2, about 0.504.
            const Vector2 p{(static_cast<float>(x) + 0.5f - left) * pixel, (static_cast<float>(y) + 0.5f - bottom) * pixel};
            // Looking up and to the left makes the shadow fall down and to the right, by about 2.3
            // and 2.9 pixels. Dividing by three pixels spreads its edge over that width.
            const float under = std::clamp(0.5f - picture({p.x - 0.02f, p.y + 0.025f}) / (3 * pixel), 0.0f, 1.0f);
            colour = Mix(colour, shadow, 0.6f * under);
            // Share of the pixel the figure covers: 0.5 on the edge, 1 from half a pixel inside, 0
            // from half a pixel outside. White goes on last so that the shadow does not darken the
            // figure.
            const float over = std::clamp(0.5f - picture(p) / pixel, 0.0f, 1.0f);
            texture->SetPixel(x, y, Mix(colour, Color{1, 1, 1, 1}, over));
        }
    return texture;
}
