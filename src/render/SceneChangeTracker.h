#pragma once
// Tells which parts of the 3D picture changed since the last frame, for drawing only those again
// (ScreenDamage). Everything drawn is an item with an id, a signature of all that decides its
// pixels (placement, mesh and its version, materials and their versions, textures' versions, blend
// shape weights; a shadow's disc, a particle's place, size and colour) and its box in the world.
// An item that is new, gone or whose signature differs damages the screen where its box was and
// where it is now. Whatever the whole picture depends on (camera, light, ambient, background,
// size) is the frame's globals: any change there, or a box that reaches behind the camera, makes
// the frame All.
//
// Boxes are projected only when their item changed: a still scene costs a comparison per item.
// One per renderer; Begin, then every item, then End, once a frame.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Bounds.h"

namespace app {

class ScreenDamage;

class SceneChangeTracker {
public:
    using Signature = std::vector<std::uint32_t>;

    void Begin(const platform::Matrix4x4& viewProjection, const std::vector<float>& globals, ScreenDamage& damage);
    void Item(std::uint64_t id, const Signature& signature, const platform::Bounds& worldBounds);
    void End();
    // The next frame is All (the picture it would build on is not the one kept).
    void Forget() { mGlobals.clear(); }

    // Where a world box lands on the screen: nowhere (behind the camera), anywhere (it reaches
    // behind the camera, so no rectangle bounds it) or within `ndc` (x0, y0, x1, y1 from -1 to 1
    // and beyond).
    enum class Reach { Nowhere, Anywhere, Box };
    static Reach OnScreen(const platform::Matrix4x4& viewProjection, const platform::Bounds& box, float ndc[4]);

    // Signature helpers: a float's exact bits; a pointer's or id's two halves.
    static void Put(Signature& s, float value);
    static void Put(Signature& s, std::uint64_t value);

private:
    struct Record {
        Signature signature;
        platform::Bounds bounds;
        std::int64_t frame = 0;
    };
    void Damage(const platform::Bounds& bounds);

    std::vector<float> mGlobals;
    platform::Matrix4x4 mViewProjection;
    ScreenDamage* mDamage = nullptr;
    std::unordered_map<std::uint64_t, Record> mRecords;
    std::int64_t mFrame = 0;
};

}  // namespace app
