/*
 * Builds the list of screen boxes that hide the club and pushes labels off them. KeepClear fetches
 * the list through Of, gets a pixel shift from ClearingOffset and turns it into a new anchor. The
 * list is shared static state, rebuilt when the frame or the engine changes.
 */
#include "content/ClubScreenCovers.h"

#include <cmath>
#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

namespace {

// Boxes that merely touch do not overlap, so a label moved exactly to a cover's edge counts as
// clear.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::vector<platform::Rect> WorkOut(platform::Engine& engine) {
    std::vector<platform::Rect> covers;
    const platform::Joystick* stick = engine.FindObjectOfType<platform::Joystick>();
    if (!stick) return covers;
    covers.push_back(ClubScreenCovers::RestingRing(*stick));
    const platform::TestAdNetwork& ads = platform::TestAdNetwork::Get(engine);
    // The banner's box starts at the very bottom of the screen and takes in the strip below the
    // safe area: with SafeY 30 and a banner of 150 it is 180 pixels high.
    if (ads.BannerShown())
        covers.push_back({0, 0, static_cast<float>(engine.Screen().Width),
                          engine.Screen().SafeY + static_cast<float>(ads.BannerPixelHeight())});
    return covers;
}

}  // namespace

// The reference points at the shared list, which a call in a later frame rewrites; copy it to keep
// it longer.
const std::vector<platform::Rect>& ClubScreenCovers::Of(platform::Engine& engine) {
    // Only compared, never followed: a new engine at the same address gets one stale frame at most.
    static const platform::Engine* lastEngine = nullptr;
    static std::int64_t lastFrame = -1;
    static std::vector<platform::Rect> covers;
    const std::int64_t frame = engine.GetTime().FrameCount();
    if (lastEngine != &engine || lastFrame != frame) {
        covers = WorkOut(engine);
        lastEngine = &engine;
        lastFrame = frame;
    }
    return covers;
}

// Uses the ring's size but not its present position, so dragging the stick does not move the
// cover. An area 400 wide at x 0 with a ring 100 wide puts the box at x 150.
platform::Rect ClubScreenCovers::RestingRing(const platform::Joystick& stick) {
    const auto* area = stick.GetGameObject().GetComponent<platform::RectTransform>();
    const platform::RectTransform* ring = stick.Background.Get();
    if (!area || !ring) return {};
    const platform::Rect a = area->GetScreenRect();
    const platform::Rect r = ring->GetScreenRect();
    return {a.x + (a.width - r.width) / 2, a.y + (a.height - r.height) / 2, r.width, r.height};
}

// Takes the covers in order, each tested against the label as already moved. For a label at (90,
// 10) sized 40 by 20 and a cover at (100, 0) sized 100 by 50, left is -30, right 110 and up 40, so
// it moves 30 left and just touches. Up wins a tie with a sideways move, and left wins a tie with
// right.
platform::Vector2 ClubScreenCovers::ClearingOffset(platform::Rect label,
                                                   const std::vector<platform::Rect>& covers) {
    platform::Vector2 offset{};
    for (const platform::Rect& cover : covers) {
        if (!Overlap(label, cover)) continue;
        const float left = cover.x - (label.x + label.width);
        const float right = cover.x + cover.width - label.x;
        const float up = cover.y + cover.height - label.y;
        platform::Vector2 step{0, up};
        if (std::abs(left) < up && std::abs(left) <= right) step = {left, 0};
        if (right < up && right < std::abs(left)) step = {right, 0};
        label.x += step.x;
        label.y += step.y;
        offset = {offset.x + step.x, offset.y + step.y};
    }
    return offset;
}

// Call it after `placed` has its anchor for this frame, since the label is measured where it
// stands now. Anchors are fractions of the screen, so 108 pixels on a width of 1080 add 0.1.
void ClubScreenCovers::KeepClear(platform::Engine& engine, platform::RectTransform& placed,
                                 const platform::RectTransform& label) {
    const std::vector<platform::Rect>& covers = Of(engine);
    if (covers.empty()) return;
    const platform::Vector2 offset = ClearingOffset(label.GetScreenRect(), covers);
    if (offset.x == 0 && offset.y == 0) return;
    const float width = static_cast<float>(engine.Screen().Width), height = static_cast<float>(engine.Screen().Height);
    if (width <= 0 || height <= 0) return;
    const platform::Vector2 anchor{placed.AnchorMin.x + offset.x / width, placed.AnchorMin.y + offset.y / height};
    placed.AnchorMin = placed.AnchorMax = anchor;
    placed.SetAnchoredPosition({0, 0});
}
