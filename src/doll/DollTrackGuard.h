#pragma once
// The last guard of a run: tells when the doll has left her track, so the run can fail instead of
// going on for ever with her falling through the sky.
//
// Survey reads the track's floor from the level content she stands in: every box collider on an
// object tagged "Ground" there, as a world box. She is off the track when her pelvis is more than a
// body height below the floor's top (fallen through it, or into a gap), or, where the floor runs
// under her, beyond its rails. Past the ends of the floor only the first test applies (the finish
// platform lies beyond the track). Without a survey (a doll outside any level) she is never off.
// Plain value; main loop only.
#include <vector>

#include "platform/math/Vector3.h"

namespace platform {
class Transform;
}

class DollTrackGuard {
public:
    // About her height: the pelvis this far below the floor's top is no stumble.
    static constexpr float FALL_DEPTH = 1.8f;
    // Past the floor's edge by more than the rail's width: her middle is outside the rails.
    static constexpr float SIDE_MARGIN = 0.3f;

    // Reads the floor under `levelRoot` (the doll's own objects are no floor). An empty survey keeps
    // the guard off.
    void Survey(const platform::Transform& levelRoot);
    bool HasTrack() const { return !mFloor.empty(); }
    bool IsOffTrack(const platform::Vector3& pelvis) const;

private:
    struct FloorBox {
        float MinX, MaxX, MinZ, MaxZ, TopY;
    };
    std::vector<FloorBox> mFloor;
};
