/*
 * Scores how much of the glow's screen box is hidden and searches the floor around a place for a
 * spot where less of it is. Seen runs the search: it projects each candidate through Footprint,
 * scores it with HiddenArea, and takes its directions from WaysUpTheScreenFirst. The camera is
 * held by reference and must outlive this object, while the covers are its own copy.
 */
#include "content/ClubPointerScreenRoom.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/Camera.h"

namespace {

// Both sides are checked before multiplying, because two negative sides would give a positive area
// for boxes that lie apart.
float OverlapArea(const platform::Rect& a, const platform::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.0f;
}

}  // namespace

ClubPointerScreenRoom::ClubPointerScreenRoom(const platform::Camera& camera, std::vector<platform::Rect> covers)
    : mCamera(camera), mCovers(std::move(covers)) {}

// Projects four rim points, two along x and two along z, and takes the box round them, so the size
// follows the camera's angle and distance.
platform::Rect ClubPointerScreenRoom::Footprint(const platform::Vector3& place) const {
    float left = 0, bottom = 0, right = 0, top = 0;
    const platform::Vector3 edges[] = {{FOOTPRINT_RADIUS, 0, 0}, {-FOOTPRINT_RADIUS, 0, 0},
                                       {0, 0, FOOTPRINT_RADIUS}, {0, 0, -FOOTPRINT_RADIUS}};
    bool first = true;
    for (const platform::Vector3& edge : edges) {
        const platform::Vector3 p = mCamera.WorldToScreenPoint(place + edge);
        left = first ? p.x : std::min(left, p.x);
        right = first ? p.x : std::max(right, p.x);
        bottom = first ? p.y : std::min(bottom, p.y);
        top = first ? p.y : std::max(top, p.y);
        first = false;
    }
    return {left, bottom, right - left, top - bottom};
}

float ClubPointerScreenRoom::OnScreenArea(const platform::Rect& box) const {
    const platform::Rect screen{0, 0, static_cast<float>(mCamera.PixelWidth()),
                                static_cast<float>(mCamera.PixelHeight())};
    return OverlapArea(box, screen);
}

float ClubPointerScreenRoom::HiddenArea(const platform::Vector3& place) const {
    const platform::Rect box = Footprint(place);
    float hidden = box.width * box.height - OnScreenArea(box);
    // A part lying under two covers is counted for each, so this is a score for comparing places;
    // zero still means the whole box is seen.
    for (const platform::Rect& cover : mCovers) hidden += OverlapArea(box, cover);
    return hidden;
}

// Makes eight floor directions 45 degrees apart, starting at +z, and ranks them by how far one
// metre that way rises on the screen. The stable sort keeps ties in angle order, so equal ways
// don't swap places between calls.
std::vector<platform::Vector3> ClubPointerScreenRoom::WaysUpTheScreenFirst(const platform::Vector3& place) const {
    std::vector<std::pair<float, platform::Vector3>> ways;
    const float here = mCamera.WorldToScreenPoint(place).y;
    for (int i = 0; i < WAYS; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / WAYS;
        const platform::Vector3 way{std::sin(angle), 0, std::cos(angle)};
        ways.emplace_back(mCamera.WorldToScreenPoint(place + way).y - here, way);
    }
    std::stable_sort(ways.begin(), ways.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<platform::Vector3> sorted;
    for (const auto& way : ways) sorted.push_back(way.second);
    return sorted;
}

platform::Vector3 ClubPointerScreenRoom::Seen(const platform::Vector3& place) const {
    const float hiddenHere = HiddenArea(place);
    if (hiddenHere <= 0 || OnScreenArea(Footprint(place)) <= 0) return place;
    const std::vector<platform::Vector3> ways = WaysUpTheScreenFirst(place);
    platform::Vector3 best = place;
    float bestHidden = hiddenHere;
    // Rings grow from 0.25 to 3 metres, at most 12 rings of 8 ways, so the first fully seen
    // candidate is also on the nearest ring that has one. The small allowance keeps rounding from
    // dropping the last ring.
    for (float shift = SHIFT_STEP; shift <= MAX_SHIFT + 1e-3f; shift += SHIFT_STEP) {
        for (const platform::Vector3& way : ways) {
            const platform::Vector3 candidate = place + way * shift;
            const float hidden = HiddenArea(candidate);
            if (hidden <= 0) return candidate;
            // Strictly less, so a tie keeps the candidate found earlier, which is no farther from
            // the place.
            if (hidden < bestHidden) {
                best = candidate;
                bestHidden = hidden;
            }
        }
    }
    return best;
}
