/*
 * Remembers a signature and a world box for each item id and turns the differences between frames
 * into damaged screen rectangles. A frame is Begin, then Item for each thing drawn, then End,
 * which finds the items that are gone. The caller's damage is held by pointer only between Begin
 * and End.
 */
#include "render/SceneChangeTracker.h"

#include <cstring>

#include "render/ScreenDamage.h"

namespace app {

using platform::Bounds;

// The bits are stored, not the value, so signatures compare exactly: 0 and -0 differ, and a NaN
// equals itself.
void SceneChangeTracker::Put(Signature& s, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    s.push_back(bits);
}

void SceneChangeTracker::Put(Signature& s, std::uint64_t value) {
    s.push_back(static_cast<std::uint32_t>(value));
    s.push_back(static_cast<std::uint32_t>(value >> 32));
}

// The matrix itself is not compared, only `globals`, so whatever moves the camera must show there.
// Old boxes can then be projected with the new matrix: if the view changed, all is damaged anyway.
void SceneChangeTracker::Begin(const platform::Matrix4x4& viewProjection, const std::vector<float>& globals,
                               ScreenDamage& damage) {
    ++mFrame;
    mDamage = &damage;
    mViewProjection = viewProjection;
    // Compared bit for bit: a camera that moved by a hair moves every pixel.
    if (globals.size() != mGlobals.size() ||
        std::memcmp(globals.data(), mGlobals.data(), globals.size() * sizeof(float)) != 0)
        damage.AddAll();
    mGlobals = globals;
}

void SceneChangeTracker::Item(std::uint64_t id, const Signature& signature, const Bounds& worldBounds) {
    auto [it, added] = mRecords.try_emplace(id);
    Record& record = it->second;
    // The box is not compared, so the signature must change whenever the box does. An id given
    // twice in frame 7 finds its record already stamped 7, not 6, and counts as changed.
    if (added || record.frame != mFrame - 1 || record.signature != signature) {
        if (!added) Damage(record.bounds);
        Damage(worldBounds);
        record.signature = signature;
        record.bounds = worldBounds;
    }
    // Stamped even when unchanged, or End would take the item for one that is gone.
    record.frame = mFrame;
}

void SceneChangeTracker::End() {
    for (auto it = mRecords.begin(); it != mRecords.end();) {
        if (it->second.frame == mFrame) {
            ++it;
            continue;
        }
        // What lay behind the vanished item must be drawn again where it was.
        Damage(it->second.bounds);
        it = mRecords.erase(it);
    }
    mDamage = nullptr;
}

SceneChangeTracker::Reach SceneChangeTracker::OnScreen(const platform::Matrix4x4& m, const Bounds& b, float ndc[4]) {
    ndc[0] = ndc[1] = 1e30f;
    ndc[2] = ndc[3] = -1e30f;
    int behind = 0;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: 5 is Max.x, Min.y, Max.z.
        const float p[3] = {(i & 1) ? b.Max.x : b.Min.x, (i & 2) ? b.Max.y : b.Min.y, (i & 4) ? b.Max.z : b.Min.z};
        float clip[4];
        for (int r = 0; r < 4; ++r) clip[r] = m.At(r, 0) * p[0] + m.At(r, 1) * p[1] + m.At(r, 2) * p[2] + m.At(r, 3);
        // Dividing by a w near zero or negative would give a meaningless place, so such corners
        // are only counted.
        if (clip[3] <= 1e-5f) {
            ++behind;
            continue;
        }
        const float x = clip[0] / clip[3], y = clip[1] / clip[3];
        ndc[0] = std::min(ndc[0], x);
        ndc[1] = std::min(ndc[1], y);
        ndc[2] = std::max(ndc[2], x);
        ndc[3] = std::max(ndc[3], y);
    }
    if (behind == 8) return Reach::Nowhere;
    // With some corners left out, ndc does not bound the item; it is to be used for Box only.
    return behind > 0 ? Reach::Anywhere : Reach::Box;
}

// The box's corners on the screen. A box reaching behind the camera has no rectangle there: the
// whole frame is drawn again.
void SceneChangeTracker::Damage(const Bounds& b) {
    if (!mDamage || mDamage->All()) return;
    float ndc[4];
    switch (OnScreen(mViewProjection, b, ndc)) {
        case Reach::Nowhere:
            return;  // wholly behind the camera: never drawn
        case Reach::Anywhere:
            mDamage->AddAll();
            return;
        case Reach::Box:
            break;
    }
    const float w = static_cast<float>(mDamage->Width()), h = static_cast<float>(mDamage->Height());
    // From -1..1 to pixels, y up in both: x of -0.5 in a width of 400 gives 100.
    mDamage->Add((ndc[0] * 0.5f + 0.5f) * w, (ndc[1] * 0.5f + 0.5f) * h, (ndc[2] * 0.5f + 0.5f) * w,
                 (ndc[3] * 0.5f + 0.5f) * h);
}

}  // namespace app
