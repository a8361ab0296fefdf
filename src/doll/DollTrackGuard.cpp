/*
 * Reduces each tagged box collider to a world-aligned box once, then tests a pelvis point against
 * that list on every query. A box keeps its x and z extents and its top but no underside, so
 * height is judged from the top alone. The boxes are a snapshot: a collider that moves after
 * Survey is still judged where it stood.
 */
#include "doll/DollTrackGuard.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Tags.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"

void DollTrackGuard::Survey(const platform::Transform& levelRoot) {
    mFloor.clear();
    levelRoot.GetGameObject().VisitDepthFirst(false, [this](const platform::GameObject& object) {
        if (!object.CompareTag(TAGS::GROUND)) return true;
        const auto* box = object.GetComponent<platform::BoxCollider>();
        if (!box) return true;
        const platform::Transform& at = object.GetTransform();
        const platform::Vector3 half = box->Size() * 0.5f;
        // Inverted bounds let the first corner set all five values.
        FloorBox floor{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                       std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                       std::numeric_limits<float>::lowest()};
        // Bits 0, 1 and 2 of corner choose the sign of x, y and z: 5 gives +x, -y, +z. A rotated
        // box can have its extreme at any corner, so all eight are transformed.
        for (int corner = 0; corner < 8; ++corner) {
            const platform::Vector3 local = box->Center() + platform::Vector3{corner & 1 ? half.x : -half.x,
                                                                               corner & 2 ? half.y : -half.y,
                                                                               corner & 4 ? half.z : -half.z};
            const platform::Vector3 p = at.TransformPoint(local);
            floor.MinX = std::min(floor.MinX, p.x);
            floor.MaxX = std::max(floor.MaxX, p.x);
            floor.MinZ = std::min(floor.MinZ, p.z);
            floor.MaxZ = std::max(floor.MaxZ, p.z);
            floor.TopY = std::max(floor.TopY, p.y);
        }
        mFloor.push_back(floor);
        return true;
    });
}

bool DollTrackGuard::IsOffTrack(const platform::Vector3& pelvis) const {
    // Without boxes topY would stay 0 and pass for a real floor below.
    if (mFloor.empty()) return false;
    bool overFloor = false;
    float nearestGap = std::numeric_limits<float>::max();
    float topY = 0.0f;
    for (const FloorBox& floor : mFloor) {
        if (pelvis.z >= floor.MinZ && pelvis.z <= floor.MaxZ) {
            const bool between = pelvis.x >= floor.MinX - SIDE_MARGIN && pelvis.x <= floor.MaxX + SIDE_MARGIN;
            // One piece that holds her settles it. With a top at 0, a pelvis at -1.5 is held and
            // one at -2 is not; a miss only sets overFloor, since another piece may overlap this
            // z.
            if (between && pelvis.y >= floor.TopY - FALL_DEPTH) return false;
            overFloor = true;
            continue;
        }
        // Off the ends of this piece: the nearest piece's top is the floor she should be on.
        const float gap = std::min(std::fabs(pelvis.z - floor.MinZ), std::fabs(pelvis.z - floor.MaxZ));
        // Between pieces ending at z 10 and starting at z 14, a pelvis at z 11 has gaps 1 and 3,
        // so the first top counts.
        if (gap < nearestGap) {
            nearestGap = gap;
            topY = floor.TopY;
        }
    }
    // Some piece spans her z but none held her, so the nearest-piece test is skipped.
    if (overFloor) return true;
    return pelvis.y < topY - FALL_DEPTH;
}
