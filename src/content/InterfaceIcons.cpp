/*
 * Draws the icons as pixels and hands out their texture numbers. Small functions return closures
 * that measure the distance from a point to a shape, and further functions combine those closures.
 * Each Draw... function passes the combined shapes to an IconPainter, which blends them in call
 * order, so later fills cover earlier ones. TextureId draws and registers an icon the first time
 * an engine asks for it and then reuses the stored number, while Draw makes a new texture on every
 * call.
 */
#include "content/InterfaceIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"
#include "platform/render/UiTextureRegistry.h"
#include "platform/ui/Image.h"

using platform::Color;
using platform::Vector2;

namespace {

// Signed distance of a point to a shape, in icon units (the icon spans 0..1 both ways, y up):
// negative inside.
using Shape = std::function<float(Vector2)>;

Shape Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return Vector2::Distance(p, centre) - radius; };
}

// `half` is the full half-size with the rounding included: the box is first shrunk by `round`,
// then grown back by it. For half {0.09, 0.12} and round 0.03, the centre gives dx = -0.06 and dy
// = -0.09, so the result is 0 - 0.06 - 0.03 = -0.09, the distance to the nearer side.
Shape Box(Vector2 centre, Vector2 half, float round = 0.0f) {
    return [=](Vector2 p) {
        const float dx = std::abs(p.x - centre.x) - half.x + round;
        const float dy = std::abs(p.y - centre.y) - half.y + round;
        const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
        return outside + std::min(std::max(dx, dy), 0.0f) - round;
    };
}

// A segment from a to b with rounded ends.
Shape Capsule(Vector2 a, Vector2 b, float radius) {
    return [=](Vector2 p) {
        const Vector2 ab = b - a, ap = p - a;
        // t is the place of the nearest point along the segment, held to 0..1 so that points
        // beyond an end measure to that end. The lower bound of 1e-6 prevents a division by zero
        // when a equals b; t is then 0 and the shape is a circle.
        const float t = std::clamp(Vector2::Dot(ap, ab) / std::max(ab.SqrMagnitude(), 1e-6f), 0.0f, 1.0f);
        return Vector2::Distance(p, a + ab * t) - radius;
    };
}

// A ring of the given width around a circle, cut to the angles |angle| <= halfAngle (radians, 0 =
// pointing right).
Shape Arc(Vector2 centre, float radius, float width, float halfAngle) {
    return [=](Vector2 p) {
        const Vector2 d = p - centre;
        // `width` reaches to both sides of the radius, so the drawn band is twice as thick: 0.025
        // gives 0.05.
        const float ring = std::abs(d.Magnitude() - radius) - width;
        const float angle = std::abs(std::atan2(d.y, d.x));
        if (angle <= halfAngle) return ring;
        // Outside the angle range the nearest part is one of the two ends, each closed by a round
        // cap of radius `width`. The lower end is the upper one mirrored across the centre's
        // height.
        const Vector2 end{centre.x + radius * std::cos(halfAngle), centre.y + radius * std::sin(halfAngle)};
        const Vector2 endLow{end.x, 2 * centre.y - end.y};
        return std::min(Vector2::Distance(p, end), Vector2::Distance(p, endLow)) - width;
    };
}

// A convex polygon given counter-clockwise.
Shape Polygon(std::vector<Vector2> points) {
    return [points](Vector2 p) {
        float inside = -1e9f, edge = 1e9f;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector2 a = points[i], b = points[(i + 1) % points.size()];
            const Vector2 e = b - a;
            const Vector2 n = Vector2{e.y, -e.x}.Normalized();  // outward for counter-clockwise
            // The largest distance over the edges' outward normals is negative only when the point
            // is behind every edge, that is, inside. Outside, this value would be too small near
            // the corners, so the distance to the nearest edge segment is returned there.
            inside = std::max(inside, Vector2::Dot(p - a, n));
            edge = std::min(edge, Capsule(a, b, 0.0f)(p));
        }
        return inside > 0 ? edge : inside;
    };
}

// The closures capture their parts by value, so a combined shape stays usable after its operands
// are reassigned or go out of scope. Gear relies on this when it wraps `body` again and again.
Shape Union(Shape a, Shape b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape b) {
    // Negating b swaps its inside and outside, and the maximum keeps only points that are inside a
    // and outside b.
    return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}
Shape Grow(Shape a, float by) {
    // Lowering the distance moves the zero line outward by `by`. Holes shrink by the same amount.
    return [=](Vector2 p) { return a(p) - by; };
}

// A gear of `teeth` teeth: a disc whose radius steps between inner and outer, with a hole.
Shape Gear(Vector2 centre, float inner, float outer, int teeth, float hole) {
    Shape body = Circle(centre, inner);
    for (int i = 0; i < teeth; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(teeth);
        const Vector2 dir{std::cos(a), std::sin(a)};
        // A tooth starts at half the inner radius so that it merges with the disc. With outer 0.44
        // its round tip reaches 0.44 - 0.045 + 0.055 = 0.45 from the centre.
        body = Union(body, Capsule(centre + dir * (inner * 0.5f), centre + dir * (outer - 0.045f), 0.055f));
    }
    // The hole is cut last because the teeth reach inside it: with inner 0.30 they begin at 0.15 -
    // 0.055 = 0.095, within the hole radius of 0.13.
    return Subtract(body, Circle(centre, hole));
}

class IconPainter {
public:
    explicit IconPainter(int size)
        : mSize(size), mPixels(static_cast<std::size_t>(size * size), Color{0, 0, 0, 0}) {}

    // Paints a shape over what is there, with a one-pixel soft edge.
    void Fill(const Shape& shape, Color color) {
        const float pixel = 1.0f / static_cast<float>(mSize);
        for (int y = 0; y < mSize; ++y)
            for (int x = 0; x < mSize; ++x) {
                // Samples at the pixel's centre, hence the added half. Row 0 is the bottom of the
                // icon, since y goes up in icon units.
                const Vector2 p{(static_cast<float>(x) + 0.5f) * pixel,
                                (static_cast<float>(y) + 0.5f) * pixel};
                // The distance is turned into pixels: half a pixel inside gives full coverage, the
                // border itself 0.5, and half a pixel outside nothing. At size 128 one pixel is
                // 1/128 of the icon.
                const float coverage = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
                if (coverage <= 0.0f) continue;
                Over(mPixels[static_cast<std::size_t>(y * mSize + x)], color, coverage * color.a);
            }
    }

    std::shared_ptr<platform::Texture> Finish(const std::string& name) const {
        auto texture = std::make_shared<platform::Texture>(name, mSize, mSize, Color{0, 0, 0, 0});
        // Clamping keeps filtering at one border from picking up colour from the opposite border.
        texture->SetWrap(platform::TextureWrap::Clamp);
        for (int y = 0; y < mSize; ++y)
            for (int x = 0; x < mSize; ++x)
                texture->SetPixel(x, y, mPixels[static_cast<std::size_t>(y * mSize + x)]);
        return texture;
    }

private:
    static void Over(Color& dst, Color src, float a) {
        // Blends src over dst with colours not multiplied by their alpha, so the sum is divided by
        // the new alpha. Painting at a = 0.5 on a clear pixel gives outA = 0.5 and the colour s *
        // 0.5 / 0.5 = s, so soft edges do not darken towards the clear black beneath. The early
        // return avoids dividing by zero.
        const float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) return;
        auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
        dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
    }

    int mSize;
    std::vector<Color> mPixels;
};

constexpr Color INK{0.26f, 0.08f, 0.32f, 1};
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color GOLD{1.0f, 0.80f, 0.18f, 1};
constexpr Color GOLD_DARK{0.90f, 0.52f, 0.08f, 1};
constexpr Color GOLD_LIGHT{1.0f, 0.93f, 0.55f, 1};
constexpr Color SKIN{1.0f, 0.86f, 0.74f, 1};

void DrawCoin(IconPainter& p) {
    // The dark disc is set lower than the face and shows only as a rim below it: its bottom is at
    // 0.02 and the face's at 0.08, while at the top the face reaches 0.96 and covers the dark edge
    // at 0.92.
    p.Fill(Circle({0.5f, 0.47f}, 0.45f), GOLD_DARK);
    p.Fill(Circle({0.5f, 0.52f}, 0.44f), GOLD);
    // A half angle just above pi passes every angle, so the arc closes into a full ring without
    // end caps.
    p.Fill(Arc({0.5f, 0.52f}, 0.32f, 0.025f, 3.1416f), GOLD_DARK);
    // A star pressed into the face.
    std::vector<Vector2> star;
    // Ten points in steps of 36 degrees, starting at the top: even ones are tips at radius 0.22,
    // odd ones inner corners at 0.10. Point 0 lands at (0.5, 0.74).
    for (int i = 0; i < 10; ++i) {
        const float a = 1.5708f + 6.2831853f * static_cast<float>(i) / 10.0f;
        const float r = (i % 2 == 0) ? 0.22f : 0.10f;
        star.push_back({0.5f + r * std::cos(a), 0.52f + r * std::sin(a)});
    }
    // The star is not convex: paint it as five triangles around a pentagon.
    std::vector<Vector2> core;
    for (int i = 1; i < 10; i += 2) core.push_back(star[static_cast<std::size_t>(i)]);
    constexpr Color STAR{1.0f, 0.66f, 0.10f, 1};
    p.Fill(Polygon(core), STAR);
    for (int i = 0; i < 10; i += 2) {
        const Vector2 tip = star[static_cast<std::size_t>(i)];
        const Vector2 left = star[static_cast<std::size_t>((i + 9) % 10)];
        const Vector2 right = star[static_cast<std::size_t>((i + 1) % 10)];
        p.Fill(Polygon({right, tip, left}), STAR);
    }
    p.Fill(Capsule({0.28f, 0.70f}, {0.36f, 0.80f}, 0.035f), GOLD_LIGHT);
}

void DrawGear(IconPainter& p) {
    // The grown gear goes down first and the plain one over it, which leaves an ink outline 0.025
    // wide. The outline also runs around the hole, narrowing its opening from radius 0.13 to
    // 0.105.
    p.Fill(Grow(Gear({0.5f, 0.5f}, 0.30f, 0.44f, 8, 0.13f), 0.025f), INK);
    p.Fill(Gear({0.5f, 0.5f}, 0.30f, 0.44f, 8, 0.13f), WHITE);
}

void DrawSound(IconPainter& p) {
    const Shape body = Union(Box({0.24f, 0.5f}, {0.09f, 0.12f}, 0.03f),
                             Polygon({{0.24f, 0.38f}, {0.50f, 0.16f}, {0.50f, 0.84f}, {0.24f, 0.62f}}));
    // Both waves share a centre on the wide end of the speaker and open 0.85 radians, about 49
    // degrees, above and below the horizontal.
    const Shape waves =
        Union(Arc({0.50f, 0.5f}, 0.17f, 0.035f, 0.85f), Arc({0.50f, 0.5f}, 0.31f, 0.035f, 0.85f));
    p.Fill(Grow(Union(body, waves), 0.03f), INK);
    p.Fill(Union(body, waves), WHITE);
}

// The speaker without its waves, a cross where they were.
void DrawSoundOff(IconPainter& p) {
    const Shape body = Union(Box({0.24f, 0.5f}, {0.09f, 0.12f}, 0.03f),
                             Polygon({{0.24f, 0.38f}, {0.50f, 0.16f}, {0.50f, 0.84f}, {0.24f, 0.62f}}));
    const Shape cross = Union(Capsule({0.62f, 0.38f}, {0.84f, 0.62f}, 0.045f),
                              Capsule({0.62f, 0.62f}, {0.84f, 0.38f}, 0.045f));
    // One outline is made from the joined shape, so no ink line separates the parts; the speaker
    // and the cross are then filled apart because their colours differ.
    p.Fill(Grow(Union(body, cross), 0.03f), INK);
    p.Fill(body, WHITE);
    p.Fill(cross, Color{1.0f, 0.35f, 0.45f, 1});
}

void DrawVibration(IconPainter& p) {
    const Shape phone =
        Subtract(Box({0.5f, 0.5f}, {0.17f, 0.32f}, 0.06f), Box({0.5f, 0.52f}, {0.11f, 0.22f}, 0.02f));
    Shape buzz = Capsule({0.17f, 0.30f}, {0.23f, 0.40f}, 0.025f);
    const float zig[][2] = {{0.23f, 0.40f}, {0.17f, 0.50f}, {0.23f, 0.60f}, {0.17f, 0.70f}};
    // Four points give three segments, hence the bound i + 1 < 4. The right side uses the same
    // points with x mirrored as 1 - x, so 0.17 becomes 0.83.
    for (int i = 0; i + 1 < 4; ++i)
        buzz = Union(buzz, Capsule({zig[i][0], zig[i][1]}, {zig[i + 1][0], zig[i + 1][1]}, 0.025f));
    Shape right = Capsule({0.83f, 0.30f}, {0.77f, 0.40f}, 0.025f);
    for (int i = 0; i + 1 < 4; ++i)
        right = Union(right,
                      Capsule({1.0f - zig[i][0], zig[i][1]}, {1.0f - zig[i + 1][0], zig[i + 1][1]}, 0.025f));
    const Shape all = Union(Union(phone, buzz), right);
    p.Fill(Grow(all, 0.03f), INK);
    p.Fill(all, WHITE);
}

void DrawHand(IconPainter& p) {
    // A hand pointing up: index finger, three folded fingers, the palm and the thumb.
    const Shape finger = Capsule({0.45f, 0.52f}, {0.45f, 0.90f}, 0.075f);
    const Shape folded = Union(Union(Capsule({0.58f, 0.50f}, {0.58f, 0.60f}, 0.07f),
                                     Capsule({0.70f, 0.46f}, {0.70f, 0.55f}, 0.065f)),
                               Capsule({0.80f, 0.42f}, {0.80f, 0.49f}, 0.055f));
    const Shape palm = Box({0.60f, 0.32f}, {0.21f, 0.20f}, 0.12f);
    const Shape thumb = Capsule({0.40f, 0.30f}, {0.27f, 0.46f}, 0.07f);
    // Joining all parts before growing them puts the ink only around the whole hand, not between
    // the fingers.
    const Shape hand = Union(Union(finger, folded), Union(palm, thumb));
    p.Fill(Grow(hand, 0.035f), INK);
    p.Fill(hand, SKIN);
    p.Fill(Capsule({0.53f, 0.47f}, {0.53f, 0.55f}, 0.012f), Color{0.85f, 0.62f, 0.52f, 1});
}

void DrawCross(IconPainter& p) {
    const Shape cross = Union(Capsule({0.28f, 0.28f}, {0.72f, 0.72f}, 0.075f),
                              Capsule({0.28f, 0.72f}, {0.72f, 0.28f}, 0.075f));
    p.Fill(cross, WHITE);
}

void DrawPlay(IconPainter& p) {
    // Growing the triangle by 0.04 also rounds its corners, and moves the tip from x = 0.84 to
    // 0.88.
    p.Fill(Grow(Polygon({{0.30f, 0.18f}, {0.84f, 0.50f}, {0.30f, 0.82f}}), 0.04f), WHITE);
}

// Indexed by the enumeration value, so the order must match InterfaceIcon. A value added there
// without a name here would leave a null pointer in the last place.
constexpr std::array<const char*, static_cast<std::size_t>(InterfaceIcon::Count)> NAMES{
    "icon-coin", "icon-gear", "icon-sound", "icon-vibration", "icon-hand", "icon-cross", "icon-play",
    "icon-sound-off"};

// The numbers of one engine's icons (0: not drawn yet).
struct IconNumbers {
    std::array<int, static_cast<std::size_t>(InterfaceIcon::Count)> ids{};
};

}  // namespace

std::shared_ptr<platform::Texture> InterfaceIcons::Draw(InterfaceIcon icon, int size) {
    IconPainter painter(size);
    switch (icon) {
        case InterfaceIcon::Coin:
            DrawCoin(painter);
            break;
        case InterfaceIcon::Gear:
            DrawGear(painter);
            break;
        case InterfaceIcon::Sound:
            DrawSound(painter);
            break;
        case InterfaceIcon::Vibration:
            DrawVibration(painter);
            break;
        case InterfaceIcon::Hand:
            DrawHand(painter);
            break;
        case InterfaceIcon::Cross:
            DrawCross(painter);
            break;
        case InterfaceIcon::Play:
            DrawPlay(painter);
            break;
        case InterfaceIcon::SoundOff:
            DrawSoundOff(painter);
            break;
        // Count is no icon: nothing is painted, and the result is a clear texture with the
        // fallback name "icon".
        case InterfaceIcon::Count:
            break;
    }
    const auto index = static_cast<std::size_t>(icon);
    return painter.Finish(index < NAMES.size() ? NAMES[index] : "icon");
}

int InterfaceIcons::TextureId(platform::Engine& engine, InterfaceIcon icon) {
    const auto index = static_cast<std::size_t>(icon);
    // Values outside the table return 0 before any service is touched, which also guards the index
    // into ids below.
    if (index >= NAMES.size()) return 0;
    IconNumbers& numbers = engine.GetOrAddService<IconNumbers>();
    if (numbers.ids[index] == 0) numbers.ids[index] = platform::UiTextureRegistry::Of(engine).Add(Draw(icon));
    return numbers.ids[index];
}

void InterfaceIcons::Apply(platform::Image& image, InterfaceIcon icon) {
    // The colour, shape and corner radius are reset as well, so a tint or rounding set on the
    // image earlier does not alter the icon.
    image.TextureId = TextureId(image.GetEngine(), icon);
    image.Color = platform::Color::White();
    image.Shape = platform::ImageShape::Rectangle;
    image.CornerRadius = 0.0f;
}
