/*
 * Paints an image by building its outline in local coordinates, cutting it to the fill amount and
 * mapping the points to the screen. Radial fills, textures and gradients go out as raw triangles
 * with colour and UV per vertex, while plain shapes use ImGui's convex fill. Colours and UVs are
 * computed from local positions, so a partial fill reveals part of the picture instead of
 * squeezing it, and rotation does not disturb the gradient.
 */
#include "platform/ui/UiImagePainter.h"

#include <algorithm>
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/ui/FillGeometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

ImU32 ToImColor(const Color& c) {
    // Clamping keeps out-of-range colours from spilling into neighbouring channels, and adding 0.5
    // rounds to nearest: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

struct Mapping {
    const UiPaintContext& context;
    const Matrix4x4& localToScreen;
    Rect rect;
    Color top, bottom;

    ImVec2 Position(Vector2 local) const {
        const Vector3 px = localToScreen.MultiplyPoint3x4({local.x, local.y, 0.0f});
        return context.ToImGui({px.x, px.y});
    }
    ImU32 ColorAt(Vector2 local) const {
        // The fraction is 0 at the bottom edge and 1 at the top. A rect without height takes the
        // top colour, which avoids a division by zero.
        const float t = rect.height > 0.0f ? (local.y - rect.y) / rect.height : 1.0f;
        return ToImColor(Color::LerpUnclamped(bottom, top, std::clamp(t, 0.0f, 1.0f)));
    }
    ImVec2 Uv(Vector2 local) const {
        // Textures keep their rows bottom-first (as OpenGL does) and rects grow upwards from their
        // bottom edge, so v runs with y.
        return {rect.width > 0 ? (local.x - rect.x) / rect.width : 0.0f,
                rect.height > 0 ? (local.y - rect.y) / rect.height : 0.0f};
    }
};

// Raw triangles: exact seams between neighbours (no anti-aliased fringe), per-vertex colour and UVs.
void EmitTriangles(ImDrawList& list, const Mapping& map, const std::vector<Vector2>& triangles,
                   ImTextureID texture) {
    if (triangles.empty()) return;
    // The texture is pushed before space is reserved, because changing it can start a new draw
    // command.
    if (texture) list.PushTextureID(texture);
    // Untextured triangles sample the font atlas's white pixel, which leaves the vertex colour
    // unchanged.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    const int count = static_cast<int>(triangles.size());
    // The loop must write exactly the reserved number of indices and vertices. Vertices are not
    // shared between triangles, so both counts are equal.
    list.PrimReserve(count, count);
    for (int i = 0; i < count; ++i) {
        const Vector2 p = triangles[static_cast<std::size_t>(i)];
        // The index goes first, since PrimWriteVtx advances _VtxCurrentIdx.
        list.PrimWriteIdx(static_cast<ImDrawIdx>(list._VtxCurrentIdx));
        list.PrimWriteVtx(map.Position(p), texture ? map.Uv(p) : white, map.ColorAt(p));
    }
    if (texture) list.PopTextureID();
}

std::vector<Vector2> FanTriangles(const std::vector<Vector2>& polygon) {
    std::vector<Vector2> triangles;
    // Four corners give the triangles 0-1-2 and 0-2-3, which cover the polygon only if it is
    // convex. Writing the test as i + 1 avoids unsigned wrap-around on an empty polygon.
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        triangles.push_back(polygon[0]);
        triangles.push_back(polygon[i]);
        triangles.push_back(polygon[i + 1]);
    }
    return triangles;
}

}  // namespace

void UiImagePainter::Paint(const UiPaintContext& context, const Image& image, const Color& top,
                           const Color& bottom) {
    // Both ends must be transparent to skip the image, as a gradient may fade out at one end only.
    if (!context.DrawList || (top.a <= 0.0f && bottom.a <= 0.0f)) return;
    const RectTransform* element = image.FindRectTransform();
    if (!element) return;
    const RectTransform& rt = *element;
    const Rect rect = rt.GetRect();
    const std::vector<Vector2> outline = FillGeometry::Outline(image.Shape, rect, image.CornerRadius);
    if (outline.empty()) return;
    // Mapping holds the matrix by reference; brace initialisation keeps a matrix returned by value
    // alive as long as `map`.
    const Mapping map{context, rt.GetTransform().LocalToWorldMatrix(), rect, top, bottom};
    const ImTextureID texture = context.ResolveTexture ? context.ResolveTexture(image) : ImTextureID{};

    const bool filled = image.Type == ImageType::Filled;
    // A radial fill is handled apart because its remaining shape need not be convex, for example
    // at three quarters, so it arrives as ready-made triangles.
    if (filled && image.Method == FillMethod::Radial360) {
        EmitTriangles(*context.DrawList, map,
                      FillGeometry::RadialTriangles(outline, rect, image.Origin, image.FillClockwise,
                                                    image.ClampedFillAmount()),
                      texture);
        return;
    }
    const std::vector<Vector2> shape =
        filled
            ? FillGeometry::ClipLinear(outline, rect, image.Method, image.Origin, image.ClampedFillAmount())
            : outline;
    // Clipping can leave too few corners to enclose an area, as with an empty fill.
    if (shape.size() < 3) return;
    if (texture || image.UseGradient) {
        EmitTriangles(*context.DrawList, map, FanTriangles(shape), texture);
        return;
    }
    // Plain colour: ImGui's convex fill, with anti-aliased edges for the round shapes.
    std::vector<ImVec2> points;
    points.reserve(shape.size());
    for (const Vector2& p : shape) points.push_back(map.Position(p));
    context.DrawList->AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), ToImColor(top));
}

}  // namespace platform
