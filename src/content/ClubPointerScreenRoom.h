#pragma once
// Where on the club's floor the pointer's glow is seen. The bottom of the club's screen is covered by
// the joystick's ring and the banner; a place pointed at near the bottom edge (the way out, a unit by
// the entrance) would light up under them. Given the screen boxes that cover the floor, Seen moves
// the glow off its place along the floor, the least distance that shows all of it, trying first the
// ways that move it up the screen; when no move within MAX_SHIFT shows it all, the one that shows
// the most. A place wholly off the screen stays where it is: the heading arrow shows the way there.
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

namespace platform {
class Camera;
}

class ClubPointerScreenRoom {
public:
    static constexpr float FOOTPRINT_RADIUS = 2.4f;  // metres: the arrowheads' tips round the place
    static constexpr float MAX_SHIFT = 3.0f;         // metres the glow may stand off its place
    static constexpr float SHIFT_STEP = 0.25f;
    static constexpr int WAYS = 8;

    ClubPointerScreenRoom(const platform::Camera& camera, std::vector<platform::Rect> covers);

    platform::Vector3 Seen(const platform::Vector3& place) const;
    // The screen box of the glow's footprint at `place` (pixels, origin bottom-left).
    platform::Rect Footprint(const platform::Vector3& place) const;
    // How much of that box (square pixels) is off the screen or under a cover.
    float HiddenArea(const platform::Vector3& place) const;

private:
    float OnScreenArea(const platform::Rect& box) const;
    std::vector<platform::Vector3> WaysUpTheScreenFirst(const platform::Vector3& place) const;

    const platform::Camera& mCamera;
    std::vector<platform::Rect> mCovers;
};
