/*
 * Plans one round shadow for each shadow caster that has a suitable surface beneath it. World
 * bounds are read once, then every caster is compared with all other boxes, and the highest
 * fitting top receives the shadow. Casters without a receiver, or too high above it, get none.
 */
#include "platform/render/BlobShadowPlanner.h"

#include <algorithm>

#include "platform/render/Renderer.h"

namespace platform {

namespace {

struct Box {
    const Renderer* renderer;
    Bounds bounds;
};

bool Covers(const Bounds& b, float x, float z) {
    return x >= b.Min.x && x <= b.Max.x && z >= b.Min.z && z <= b.Max.z;
}

}  // namespace

std::vector<BlobShadow> BlobShadowPlanner::Plan(std::span<const Renderer* const> renderers, float opacity) {
    std::vector<Box> boxes;
    boxes.reserve(renderers.size());
    for (const Renderer* r : renderers) boxes.push_back({r, r->WorldBounds()});

    std::vector<BlobShadow> shadows;
    for (const Box& caster : boxes) {
        if (!caster.renderer->ShadowCasting) continue;
        const Vector3 centre = caster.bounds.Center();
        const Vector3 extents = caster.bounds.Extents();
        const float radius = std::max(extents.x, extents.z);
        // This also keeps the later division by radius away from zero.
        if (radius < 1e-3f) continue;
        const float bottom = caster.bounds.Min.y;
        // A receiver may reach somewhat into the caster: at height 2 its top may lie 0.52 above
        // the caster's bottom.
        const float tolerance = 0.02f + 0.25f * caster.bounds.Size().y;

        const Box* receiver = nullptr;
        for (const Box& candidate : boxes) {
            if (&candidate == &caster || !candidate.renderer->ReceiveShadows) continue;
            const Bounds& b = candidate.bounds;
            if (b.Max.y > bottom + tolerance || !Covers(b, centre.x, centre.z)) continue;
            // Surfaces too narrow for the shadow are passed over: radius 1 needs half extents of
            // at least 0.75.
            if (std::min(b.Extents().x, b.Extents().z) < radius * 0.75f) continue;
            if (!receiver || b.Max.y > receiver->bounds.Max.y) receiver = &candidate;
        }
        if (!receiver) continue;

        const float surface = receiver->bounds.Max.y;
        const float height = std::max(0.0f, bottom - surface);
        // For radius 1 the shadow vanishes at height 5; at 2.5 it has half the opacity and its
        // largest radius, 1.3.
        const float fade = std::clamp(1.0f - height / (4.0f * radius + 1.0f), 0.0f, 1.0f);
        if (fade <= 0.0f) continue;
        shadows.push_back({{centre.x, surface + SURFACE_LIFT, centre.z},
                           radius * (1.0f + 0.15f * std::min(height / radius, 2.0f)),
                           opacity * fade});
    }
    return shadows;
}

}  // namespace platform
