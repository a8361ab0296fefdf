#pragma once
// Where something lies on the screen, for the framing tests: the box (pixels, origin bottom-left)
// round the corners of its renderers' world bounds that stand in front of the camera, and the
// nearest depth among them, so a test can tell what is drawn over what.
#include <algorithm>
#include <limits>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace app::test_support {

struct ScreenBox {
    float left = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest(), top = std::numeric_limits<float>::lowest();
    float nearest = std::numeric_limits<float>::max();

    bool Empty() const { return left > right; }
    bool Overlaps(const ScreenBox& o) const {
        return !Empty() && !o.Empty() && left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }

    // Grows the box round one renderer's world bounds.
    void Add(const platform::Camera& camera, const platform::Renderer& renderer) {
        const platform::Bounds b = renderer.WorldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const platform::Vector3 p = camera.WorldToScreenPoint(
                {corner & 1 ? b.Max.x : b.Min.x, corner & 2 ? b.Max.y : b.Min.y, corner & 4 ? b.Max.z : b.Min.z});
            if (p.z <= 0) continue;
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
            nearest = std::min(nearest, p.z);
        }
    }

    // The box of every visible renderer under `root`.
    static ScreenBox Of(const platform::Camera& camera, const platform::GameObject& root) {
        ScreenBox box;
        for (const platform::Renderer* renderer : root.GetComponentsInChildren<platform::Renderer>())
            if (renderer->IsVisible()) box.Add(camera, *renderer);
        return box;
    }
};

}  // namespace app::test_support
