/*
 * Draws a level seen from above into an RGBA image, with the map on the left and the legend on the
 * right. The constructor derives the range of z to show and from it the image height; ToPixel then
 * turns level metres into pixels using these stored values. Render paints on a Canvas without
 * blending, so the order of its steps is the layering: ground and finish, wings, big elements,
 * small marks, the start, and last the title bar and legend. KindColor and Mark serve both the map
 * and the legend, which keeps the two in agreement.
 */
#include "tools/LevelMapRenderer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <vector>

#include "content/GateBuilder.h"

namespace app {

using platform::Color;

namespace {

// A 3 x 5 pixel font for the title and the legend, upper case, digits and a little punctuation.
const std::map<char, std::array<const char*, 5>>& Glyphs() {
    // Rows run from top to bottom and '#' is a painted dot. Text reads exactly five rows of three
    // characters, so a shorter string in a new glyph would be read past its end.
    static const std::map<char, std::array<const char*, 5>> glyphs = {
        {'A', {"###", "#.#", "###", "#.#", "#.#"}},  {'B', {"##.", "#.#", "##.", "#.#", "##."}},
        {'C', {"###", "#..", "#..", "#..", "###"}},  {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
        {'E', {"###", "#..", "##.", "#..", "###"}},  {'F', {"###", "#..", "##.", "#..", "#.."}},
        {'G', {"###", "#..", "#.#", "#.#", "###"}},  {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
        {'I', {"###", ".#.", ".#.", ".#.", "###"}},  {'J', {"..#", "..#", "..#", "#.#", "###"}},
        {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},  {'L', {"#..", "#..", "#..", "#..", "###"}},
        {'M', {"#.#", "###", "###", "#.#", "#.#"}},  {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
        {'O', {"###", "#.#", "#.#", "#.#", "###"}},  {'P', {"###", "#.#", "###", "#..", "#.."}},
        {'Q', {"###", "#.#", "#.#", "###", "..#"}},  {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
        {'S', {"###", "#..", "###", "..#", "###"}},  {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
        {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},  {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
        {'W', {"#.#", "#.#", "###", "###", "#.#"}},  {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
        {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},  {'Z', {"###", "..#", ".#.", "#..", "###"}},
        {'0', {"###", "#.#", "#.#", "#.#", "###"}},  {'1', {".#.", "##.", ".#.", ".#.", "###"}},
        {'2', {"###", "..#", "###", "#..", "###"}},  {'3', {"###", "..#", ".##", "..#", "###"}},
        {'4', {"#.#", "#.#", "###", "..#", "..#"}},  {'5', {"###", "#..", "###", "..#", "###"}},
        {'6', {"###", "#..", "###", "#.#", "###"}},  {'7', {"###", "..#", "..#", "..#", "..#"}},
        {'8', {"###", "#.#", "###", "#.#", "###"}},  {'9', {"###", "#.#", "###", "..#", "###"}},
        {'-', {"...", "...", "###", "...", "..."}},  {'.', {"...", "...", "...", "...", ".#."}},
        {':', {"...", ".#.", "...", ".#.", "..."}},  {'/', {"..#", "..#", ".#.", "#..", "#.."}},
        {'(', {".#.", "#..", "#..", "#..", ".#."}},  {')', {".#.", "..#", "..#", "..#", ".#."}},
        {'\'', {".#.", ".#.", "...", "...", "..."}}, {',', {"...", "...", "...", ".#.", "#.."}},
    };
    return glyphs;
}

// An opaque pixel buffer, four bytes a pixel, stored row by row from the top left corner. Every
// shape ends in Put, which does the clipping, so shapes may reach over the image's border.
class Canvas {
public:
    Canvas(int width, int height, const Color& fill) : mImage{width, height, {}} {
        mImage.Rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        Rect(0, 0, width, height, fill);
    }

    // Moves the pixels out and leaves the canvas without a buffer while its width and height still
    // stand. Put checks only those two, so nothing may be drawn afterwards.
    Image Take() { return std::move(mImage); }

    void Put(int x, int y, const Color& c) {
        if (x < 0 || y < 0 || x >= mImage.Width || y >= mImage.Height) return;
        // Both factors are widened before they are multiplied, so a tall image cannot overflow
        // int.
        std::uint8_t* p = &mImage.Rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(mImage.Width) +
                                        static_cast<std::size_t>(x)) *
                                       4];
        // Clamping comes first so that the result fits a byte: 0.5 gives 127.5 and is stored as
        // 128, and 1.2 is stored as 255.
        const auto channel = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        p[0] = channel(c.r);
        p[1] = channel(c.g);
        p[2] = channel(c.b);
        // The colour's own alpha is ignored; a later pixel fully replaces an earlier one.
        p[3] = 255;
    }
    // Takes its corners in either order and leaves out the higher edge: x from 2 to 5 paints
    // columns 2, 3 and 4, and equal coordinates paint nothing.
    void Rect(int x0, int y0, int x1, int y1, const Color& c) {
        for (int y = std::min(y0, y1); y < std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x < std::max(x0, x1); ++x) Put(x, y, c);
    }
    // The strips lie inside the area that Rect fills for the same corners, so a fill followed by
    // an outline keeps its size. Unlike Rect it needs x0 < x1 and y0 < y1, because the far strips
    // are measured back from x1 and y1.
    void Outline(int x0, int y0, int x1, int y1, const Color& c) {
        Rect(x0, y0, x1, y0 + 1, c);
        Rect(x0, y1 - 1, x1, y1, c);
        Rect(x0, y0, x0 + 1, y1, c);
        Rect(x1 - 1, y0, x1, y1, c);
    }
    // The centre pixel comes on top of the radius on both sides, so radius 3 is 7 pixels across
    // and radius 0 is a single pixel.
    void Disc(int cx, int cy, int radius, const Color& c) {
        for (int y = -radius; y <= radius; ++y)
            for (int x = -radius; x <= radius; ++x)
                if (x * x + y * y <= radius * radius) Put(cx + x, cy + y, c);
    }
    void Diamond(int cx, int cy, int radius, const Color& c) {
        for (int y = -radius; y <= radius; ++y)
            for (int x = -radius; x <= radius; ++x)
                if (std::abs(x) + std::abs(y) <= radius) Put(cx + x, cy + y, c);
    }
    void Triangle(int cx, int cy, int radius, const Color& c) {
        for (int y = -radius; y <= radius; ++y) {
            // The point is at the top and the half width grows by one every two rows: with radius
            // 5 it is 0 at y = -5 and -4, 1 at y = -3, and 5 at y = 5, a base of 11 pixels.
            const int half = (y + radius) / 2;
            for (int x = -half; x <= half; ++x) Put(cx + x, cy + y, c);
        }
    }
    // A line `width` pixels thick.
    void Line(int x0, int y0, int x1, int y1, int width, const Color& c) {
        // Stepping along the longer axis moves at most one pixel a step, so the line has no gaps.
        // Equal end points give zero steps, and the check below then avoids a division by zero and
        // paints one dot.
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            const float t = steps == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(steps);
            const int x = x0 + static_cast<int>(std::lround(t * static_cast<float>(x1 - x0)));
            const int y = y0 + static_cast<int>(std::lround(t * static_cast<float>(y1 - y0)));
            // A square brush around the point: width 3 covers x - 1 to x + 1.
            Rect(x - width / 2, y - width / 2, x - width / 2 + width, y - width / 2 + width, c);
        }
    }
    // Text `scale` pixels a font dot, upper-cased; returns the width drawn.
    int Text(int x, int y, const std::string& text, int scale, const Color& c) {
        const int start = x;
        for (char raw : text) {
            // toupper is undefined for negative values, which a plain char can hold for non-ASCII
            // bytes, hence the cast.
            const char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
            const auto glyph = Glyphs().find(ch);
            if (glyph != Glyphs().end())
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 3; ++col)
                        if (glyph->second[row][col] == '#')
                            Rect(x + col * scale, y + row * scale, x + (col + 1) * scale,
                                 y + (row + 1) * scale, c);
            // Three dots of glyph and one of gap. A character without a glyph advances too and
            // shows as a space. The returned width includes the last gap: two characters at scale
            // 2 give 16.
            x += 4 * scale;
        }
        return x - start;
    }

private:
    Image mImage;
};

const Color RAIL{0.96f, 0.45f, 0.70f, 1};
const Color TEXT{0.95f, 0.94f, 0.97f, 1};
const Color WHITE{1, 1, 1, 1};
const Color DARK{0.10f, 0.09f, 0.12f, 1};

// The order of the legend.
const std::vector<ElementKind>& LegendKinds() {
    // A kind left out of this list is still drawn on the map but gets no legend row.
    static const std::vector<ElementKind> kinds = {ElementKind::HairDoor,
                                                   ElementKind::HairColorDoor,
                                                   ElementKind::SkinToneDoor,
                                                   ElementKind::ClothesDoor,
                                                   ElementKind::SkillDoor,
                                                   ElementKind::ResizerDoor,
                                                   ElementKind::SparePartPress,
                                                   ElementKind::Laser,
                                                   ElementKind::Saw,
                                                   ElementKind::MudPipe,
                                                   ElementKind::WaterPipe,
                                                   ElementKind::WaterLane,
                                                   ElementKind::RoadLane,
                                                   ElementKind::SkinPool,
                                                   ElementKind::WaterFullPool,
                                                   ElementKind::Money,
                                                   ElementKind::Bag,
                                                   ElementKind::StampArm,
                                                   ElementKind::Prop};
    return kinds;
}

// The kind's mark at a point (the legend's swatch and small elements alike).
void Mark(Canvas& canvas, ElementKind kind, int x, int y) {
    const Color c = LevelMapRenderer::KindColor(kind);
    switch (kind) {
        case ElementKind::Money:
            canvas.Disc(x, y, 3, c);
            break;
        case ElementKind::Bag:
            // The upper bounds are excluded, so -4 and +5 make a 9 pixel square centred on the
            // point; the other marks use the same pattern. The two white bars form a cross.
            canvas.Rect(x - 4, y - 4, x + 5, y + 5, c);
            canvas.Rect(x - 1, y - 3, x + 2, y + 4, WHITE);
            canvas.Rect(x - 3, y - 1, x + 4, y + 2, WHITE);
            break;
        case ElementKind::Saw:
            canvas.Disc(x, y, 5, c);
            canvas.Disc(x, y, 1, DARK);
            break;
        case ElementKind::StampArm:
            canvas.Triangle(x, y, 5, c);
            break;
        case ElementKind::Prop:
            canvas.Diamond(x, y, 4, c);
            break;
        case ElementKind::Laser:
            canvas.Rect(x - 7, y - 1, x + 8, y + 2, c);
            break;
        case ElementKind::MudPipe:
        case ElementKind::WaterPipe:
            canvas.Rect(x - 6, y - 2, x + 7, y + 3, c);
            canvas.Disc(x, y, 2, DARK);
            break;
        case ElementKind::SparePartPress:
            canvas.Rect(x - 6, y - 4, x + 7, y + 5, c);
            canvas.Outline(x - 6, y - 4, x + 7, y + 5, WHITE);
            break;
        // Doors, lanes and pools. Render draws these on the map at their real size, so this fixed
        // swatch appears only in the legend, as does the laser's bar.
        default:
            canvas.Rect(x - 7, y - 3, x + 8, y + 4, c);
            canvas.Outline(x - 7, y - 3, x + 8, y + 4, DARK);
            break;
    }
}

}  // namespace

LevelMapRenderer::LevelMapRenderer(const LevelData& level) : mLevel(level) {
    // Starting from the doll keeps it on the map even when it stands before the ground, and gives
    // a level without ground pieces a usable range.
    float from = level.DollStart.Position.z;
    for (const GroundPiece& piece : level.Ground) from = std::min(from, piece.At.Position.z - piece.Length);
    mFromZ = from - MARGIN_M;
    // The finish platform is centred FINISH_DISTANCE beyond the track's end, so only half of its
    // depth lies past that point; the other half is extra room for the caption above it.
    mToZ = level.TrackEndZ() + FINISH_DISTANCE + FINISH_DEPTH + MARGIN_M;
    mHeight = TITLE_HEIGHT + static_cast<int>(std::ceil((mToZ - mFromZ) * PX_PER_M_ALONG));
}

// x = 0 falls in the middle of the map column. Image rows count downwards, so z is flipped: mFromZ
// lands on the bottom row and a larger z gives a smaller Y. Nothing is clamped here; callers that
// must stay inside the map do it themselves.
LevelMapRenderer::Pixel LevelMapRenderer::ToPixel(float x, float z) const {
    return {MAP_WIDTH / 2 + static_cast<int>(std::lround(x * PX_PER_M_ACROSS)),
            mHeight - 1 - static_cast<int>(std::lround((z - mFromZ) * PX_PER_M_ALONG))};
}

Color LevelMapRenderer::KindColor(ElementKind kind) {
    switch (kind) {
        case ElementKind::HairDoor:
            return {0.96f, 0.38f, 0.66f, 1};
        case ElementKind::HairColorDoor:
            return {0.62f, 0.40f, 0.92f, 1};
        case ElementKind::SkinToneDoor:
            return {0.86f, 0.62f, 0.42f, 1};
        case ElementKind::ClothesDoor:
            return {0.25f, 0.55f, 0.95f, 1};
        case ElementKind::SkillDoor:
            return {0.98f, 0.78f, 0.22f, 1};
        case ElementKind::ResizerDoor:
            return {0.20f, 0.78f, 0.72f, 1};
        case ElementKind::SparePartPress:
            return {0.40f, 0.42f, 0.48f, 1};
        case ElementKind::Laser:
            return {0.95f, 0.10f, 0.12f, 1};
        case ElementKind::Saw:
            return {0.55f, 0.60f, 0.66f, 1};
        case ElementKind::MudPipe:
            return {0.45f, 0.30f, 0.16f, 1};
        case ElementKind::WaterPipe:
            return {0.20f, 0.45f, 0.90f, 1};
        case ElementKind::WaterLane:
            return {0.55f, 0.82f, 0.98f, 1};
        case ElementKind::RoadLane:
            return {0.30f, 0.30f, 0.34f, 1};
        case ElementKind::SkinPool:
            return {0.75f, 0.50f, 0.35f, 1};
        case ElementKind::WaterFullPool:
            return {0.35f, 0.70f, 0.95f, 1};
        case ElementKind::Money:
            return {1.0f, 0.82f, 0.10f, 1};
        case ElementKind::Bag:
            return {0.85f, 0.12f, 0.20f, 1};
        case ElementKind::StampArm:
            return {1.0f, 0.55f, 0.15f, 1};
        case ElementKind::Prop:
            return {0.35f, 0.80f, 0.40f, 1};
        // COUNT is no real kind; it and any value outside the enum end in the white below.
        case ElementKind::COUNT:
            break;
    }
    return WHITE;
}

Image LevelMapRenderer::Render(const std::string& title) const {
    Canvas canvas(MAP_WIDTH + LEGEND_WIDTH, mHeight, BackgroundColor());
    // Ground, rails and the track's end.
    for (const GroundPiece& piece : mLevel.Ground) {
        // A piece reaches from its position towards lower z, so its position gives the upper edge
        // and position minus length the lower one.
        const Pixel a = ToPixel(piece.At.Position.x - piece.Width / 2, piece.At.Position.z);
        const Pixel b = ToPixel(piece.At.Position.x + piece.Width / 2, piece.At.Position.z - piece.Length);
        canvas.Rect(a.X, a.Y, b.X, b.Y, GroundColor());
        // The rails lie outside the ground's edges, so the ground keeps its true width.
        canvas.Rect(a.X - 4, a.Y, a.X, b.Y, RAIL);
        canvas.Rect(b.X, a.Y, b.X + 4, b.Y, RAIL);
    }
    const float end = mLevel.TrackEndZ();
    // Ten tiles of half a metre from x = -2.5 to 2.5, the first one dark.
    for (int i = 0; i < 10; ++i) {
        const Pixel a = ToPixel(-2.5f + 0.5f * static_cast<float>(i), end);
        canvas.Rect(a.X, a.Y, a.X + PX_PER_M_ACROSS / 2, a.Y + 3, i % 2 ? WHITE : DARK);
    }
    // The finish platform, checkered.
    const Pixel f0 = ToPixel(-3.0f, end + FINISH_DISTANCE + FINISH_DEPTH / 2);
    const Pixel f1 = ToPixel(3.0f, end + FINISH_DISTANCE - FINISH_DEPTH / 2);
    // Squares of 6 pixels: offset (0, 0) sums to 0 and is dark, (6, 0) sums to 1 and is white, (6,
    // 6) sums to 2 and is dark again.
    for (int y = f0.Y; y < f1.Y; ++y)
        for (int x = f0.X; x < f1.X; ++x)
            canvas.Put(x, y, ((x - f0.X) / 6 + (y - f0.Y) / 6) % 2 ? WHITE : DARK);
    // Text at scale 2 is 10 pixels high, so 14 pixels up leaves a gap of 4 above the platform.
    canvas.Text(f0.X + 4, f0.Y - 14,
                mLevel.Finish.IsSkillDoorActive
                    ? "FINISH " + std::to_string(mLevel.Finish.SkillType.size()) + " DOORS"
                    : "FINISH",
                2, TEXT);

    // The wings beside rows of two or more doors, from the rail to the outer door.
    std::map<std::string, std::pair<float, float>> rows;  // row -> door edges
    std::map<std::string, float> rowZ;
    for (const PlacedElement& e : LevelElements::List(mLevel)) {
        if (!LevelElements::IsDoor(e.Kind) || e.RowDoors < 2) continue;
        // The first door of a row sets the edges and later ones widen them: doors at x = -1 and 1
        // with half width 0.8 give -1.8 to 1.8.
        auto [it, fresh] = rows.try_emplace(e.Row, e.X - e.HalfWidth, e.X + e.HalfWidth);
        it->second.first = std::min(it->second.first, e.X - e.HalfWidth);
        it->second.second = std::max(it->second.second, e.X + e.HalfWidth);
        rowZ[e.Row] = e.Z;
    }
    for (const auto& [row, edges] : rows) {
        const float z = rowZ[row];
        for (const GroundPiece& piece : mLevel.Ground) {
            // Looks for the piece of ground under the row. The break at the loop's end stops at
            // the first match, so a row on the seam of two pieces gets its wings once.
            if (z < piece.At.Position.z - piece.Length || z > piece.At.Position.z) continue;
            const float rails[2] = {piece.At.Position.x - piece.Width / 2,
                                    piece.At.Position.x + piece.Width / 2};
            const float doors[2] = {edges.first, edges.second};
            for (int side = 0; side < 2; ++side) {
                const float gap = std::fabs(rails[side] - doors[side]);
                // The sign makes the gap positive when the rail lies outside the door. A left rail
                // at -2.5 and a door edge at -1.8 give 0.7 and a wing; a gap below 0.05 m, or a
                // door reaching past the rail, gives none.
                if ((rails[side] - doors[side]) * (side ? 1.0f : -1.0f) < 0.05f) continue;
                // Hides the track's end of the same name within this loop. The wing's rail side
                // starts lower by the gap times the slant, so a wider gap makes a longer wing at
                // the same angle.
                const float end = z - GateBuilder::WING_BEFORE_DOOR;
                const Pixel a = ToPixel(rails[side], end - gap * GateBuilder::WING_SLANT);
                const Pixel b = ToPixel(doors[side], end);
                canvas.Line(a.X, a.Y, b.X, b.Y, 3, RAIL);
            }
            break;
        }
    }

    // Big elements first, marks over them.
    for (const PlacedElement& e : LevelElements::List(mLevel)) {
        const Color c = KindColor(e.Kind);
        const Pixel at = ToPixel(e.X, e.Z);
        // The small kinds are skipped here and drawn by the next loop, so that no big element
        // covers them. A kind added to this group must be added to that loop's condition too, or
        // it disappears from the map.
        switch (e.Kind) {
            case ElementKind::Money:
            case ElementKind::Bag:
            case ElementKind::Saw:
            case ElementKind::StampArm:
            case ElementKind::Prop:
                break;
            case ElementKind::Laser: {
                const Pixel a = ToPixel(e.X - e.HalfWidth, e.Z);
                const Pixel b = ToPixel(e.X + e.HalfWidth, e.Z);
                // Cut to the map column so that a wide beam does not run into the legend.
                canvas.Rect(std::max(a.X, 0), a.Y - 1, std::min(b.X, MAP_WIDTH), a.Y + 2, c);
                canvas.Disc(a.X, a.Y, 3, DARK);
                canvas.Disc(b.X, b.Y, 3, DARK);
                break;
            }
            default: {
                // Thin elements are drawn at least 1.2 m deep so that they stay visible: a half
                // depth of 0.1 becomes 0.6, while 2 stays 2.
                const Pixel a = ToPixel(e.X - e.HalfWidth, e.Z + std::max(e.HalfDepth, 0.6f));
                const Pixel b = ToPixel(e.X + e.HalfWidth, e.Z - std::max(e.HalfDepth, 0.6f));
                // One pixel is left free on each side, which keeps touching doors apart.
                canvas.Rect(a.X + 1, a.Y, b.X - 1, b.Y, c);
                canvas.Outline(a.X + 1, a.Y, b.X - 1, b.Y, DARK);
                if (e.Kind == ElementKind::MudPipe || e.Kind == ElementKind::WaterPipe ||
                    e.Kind == ElementKind::SparePartPress)
                    Mark(canvas, e.Kind, at.X, at.Y);
                break;
            }
        }
    }
    for (const PlacedElement& e : LevelElements::List(mLevel)) {
        const Pixel at = ToPixel(e.X, e.Z);
        // The marks reach at most 5 pixels from their centre, so clamping x to 6 pixels from
        // either side keeps them whole and out of the legend. Such a mark may therefore stand
        // beside its true x.
        if (e.Kind == ElementKind::Money || e.Kind == ElementKind::Bag || e.Kind == ElementKind::Saw ||
            e.Kind == ElementKind::StampArm || e.Kind == ElementKind::Prop)
            Mark(canvas, e.Kind, std::clamp(at.X, 6, MAP_WIDTH - 6), at.Y);
    }
    // The doll's start.
    const Pixel start = ToPixel(mLevel.DollStart.Position.x, mLevel.DollStart.Position.z);
    canvas.Disc(start.X, start.Y, 6, StartColor());
    canvas.Disc(start.X, start.Y, 2, WHITE);

    // Title and legend.
    canvas.Rect(0, 0, MAP_WIDTH + LEGEND_WIDTH, TITLE_HEIGHT, DARK);
    // The bar behind this text is painted after the map, so it covers whatever reached that high.
    canvas.Text(8, 8, title, 3, TEXT);
    const std::string length = std::to_string(static_cast<int>(std::lround(mLevel.TrackLength()))) + " M";
    // Aligned right by hand, since Text reports a width only after drawing: 12 pixels a character
    // at scale 3, so "120 M" takes 60 and starts 68 from the right edge. The 12 must change with
    // the scale.
    canvas.Text(MAP_WIDTH + LEGEND_WIDTH - 8 - 12 * static_cast<int>(length.size()), 8, length, 3, TEXT);
    int y = TITLE_HEIGHT + 12;
    // Text at scale 2 fills rows y to y + 9, so y + 4 centres the swatch on it; the rows below do
    // the same.
    canvas.Disc(MAP_WIDTH + 18, y + 4, 6, StartColor());
    canvas.Text(MAP_WIDTH + 34, y, "START", 2, TEXT);
    y += 18;
    for (ElementKind kind : LegendKinds()) {
        Mark(canvas, kind, MAP_WIDTH + 18, y + 4);
        canvas.Text(MAP_WIDTH + 34, y, LevelElements::Name(kind), 2, TEXT);
        y += 18;
    }
    // How much the map is stretched across compared with along. The division is between integers,
    // so a remainder would be dropped.
    canvas.Text(MAP_WIDTH + 10, y + 6, "ACROSS X" + std::to_string(PX_PER_M_ACROSS / PX_PER_M_ALONG), 2,
                TEXT);
    return canvas.Take();
}

}  // namespace app
