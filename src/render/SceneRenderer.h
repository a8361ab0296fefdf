#pragma once
// Draws the scenes' 3D content with the main camera into the bound framebuffer:
//   1. clear to the camera's background colour (dark grey without a camera, which ends here)
//   2. solid meshes: every visible MeshRenderer / SkinnedMeshRenderer in view, near to far, with
//      the lit program's variant for its material (ShaderSources); the pieces that stay in place
//      are drawn merged (StaticBatcher), a batch at a time, and copies of one mesh in one look
//      that move (coins, teeth) in one instanced draw
//   3. blob shadows (BlobShadowPlanner) as soft dark discs on their surfaces
//   4. see-through meshes (base colour alpha below 1), far to near
//   5. particles: soft sprites facing the camera and little lit cubes, far to near
// The interface is drawn afterwards by the caller.
//
// A frame may be drawn in parts (Prepare, then DrawPrepared per rectangle): each part is cleared
// and drawn whole inside its scissor, only the pieces whose box touches it sent; what changed
// since the last prepared frame is noted by SceneChangeTracker.
//
// Needs the OpenGL context current for its whole life; it keeps GPU copies of meshes and
// textures (caches keyed by id, swept of what has not been drawn for a few seconds).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/GlShader.h"
#include "render/SceneChangeTracker.h"
#include "render/ScreenDamage.h"
#include "render/GpuMeshCache.h"
#include "render/GpuTextureCache.h"
#include "render/SpriteBatch.h"
#include "render/StaticBatcher.h"
#include "platform/engine/Engine.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/BlobShadowPlanner.h"
#include "platform/render/Letterbox.h"

namespace platform {
class Camera;
class Material;
class Renderer;
}  // namespace platform

namespace app {

struct RenderStats {
    int DrawCalls = 0;
    int Triangles = 0;
    int Renderers = 0;  // drawn this frame, after culling
    int Particles = 0;
    int Shadows = 0;
    int Batches = 0;  // merged meshes of pieces that stay in place (StaticBatcher), drawn this frame
    int BatchesRebuilt = 0;  // this frame, because a member changed, came or went
    // RenderSystem: the frame was drawn whole, or only in Parts rectangles (0: nothing changed).
    bool WholeFrame = true;
    int Parts = 0;
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False when a shader failed to build (the log says why); Render then only clears. The lit
    // variants are built when first drawn with; this builds the plain one to answer.
    bool IsReady();
    // Draws into `area` of the bound framebuffer (its pixels; the camera's view has its shape);
    // `wholeTarget` when the area is all of the framebuffer (nothing beside it to keep).
    RenderStats Render(platform::Engine& engine, const platform::ViewportRect& area, bool wholeTarget);
    // The same in two steps, to draw only the parts of the screen that changed: Prepare once a
    // frame (it takes the frame's camera, light and pieces and, given `damage`, adds where the
    // picture differs from the last prepared frame's), then DrawPrepared for each part (null:
    // all of `area`), each cleared and drawn whole within its rectangle (area's pixels).
    void Prepare(platform::Engine& engine, const platform::ViewportRect& area, ScreenDamage* damage);
    RenderStats DrawPrepared(const platform::ViewportRect& area, bool wholeTarget, const ScreenDamage::Rect* part);
    // The OpenGL texture for a game texture (made or refreshed now), for the interface drawer.
    GLuint TextureFor(const platform::Texture* texture) { return mTextures.Get(texture, mFrame); }
    // Both on by default; off draws every renderer on its own (to compare pictures against).
    void SetStaticBatching(bool on) { mStaticBatching = on; }
    void SetInstancing(bool on) { mInstancing = on; }

private:
    struct FrameState;
    struct Pending {
        const platform::Renderer* renderer;  // null for a batch
        int subMesh;
        float distance;
        const StaticBatch* batch = nullptr;
        int group = -1;  // an index in mGroups
    };
    // Copies of one mesh in one look, drawn at once.
    struct InstanceGroup {
        std::vector<const platform::Renderer*> members;
        float distance;
        bool mirrored;
    };
    struct Sprite {
        platform::Vector3 position;
        platform::Vector3 size;
        platform::Vector3 rotation;
        platform::Color color;
        float depth;
        bool cube;
    };
    void Clear(const platform::ViewportRect& area, bool wholeTarget, const platform::Color& color,
               const ScreenDamage::Rect* part);
    void NoteChanges(const FrameState& frame, int width, int height, ScreenDamage& damage);
    void CollectParticles(platform::Engine& engine, const FrameState& frame);
    bool InPart(const FrameState& frame, const platform::Bounds& bounds) const;
    void CollectOpaque(const platform::Renderer& renderer, float distance);
    void DrawGroup(const FrameState& frame, const InstanceGroup& group);
    void DrawOpaque(const FrameState& frame, std::vector<Pending>& transparent);
    void DrawSubMesh(const FrameState& frame, const platform::Renderer& renderer, int subMesh);
    void DrawBatch(const FrameState& frame, const StaticBatch& batch);
    // Sets the material's uniforms and texture, then draws the range (its vertices placed by `model`).
    // `vertexMaterial`: the vertices carry their material (a merged mesh of many colours).
    // `instances`: 0 draws once with `model`, more draws that many from the instanced array.
    void DrawRange(const FrameState& frame, const platform::Material& material, bool vertexMaterial, GLuint vertexArray,
                   GpuMesh::Range range, const platform::Matrix4x4& model, const platform::Matrix4x4& normalMatrix,
                   bool mirrored, int instances = 0);
    void DrawShadows(const FrameState& frame);
    void DrawTransparent(const FrameState& frame, std::vector<Pending>& transparent);
    void DrawParticles(const FrameState& frame);
    void UseSprites(const FrameState& frame, bool softDisc, bool lit);
    struct Lit {
        std::unique_ptr<GlShader> program;
        std::int64_t frame = -1;  // the frame whose light and camera it holds
    };
    Lit& LitVariant(bool textured, bool glossy, bool vertexMaterial, bool instanced);
    GlShader& UseLit(const FrameState& frame, const platform::Material& material, bool vertexMaterial,
                     bool instanced);

    // By LitVariant: untextured / textured, matte / glossy, single / instanced; then the matte
    // one with the material in the vertices.
    Lit mLit[9];
    GlShader* mLitInUse = nullptr;
    std::unique_ptr<GlShader> mSprite;
    std::vector<Pending> mOpaque;
    GpuMeshCache mMeshes;
    GpuTextureCache mTextures;
    SpriteBatch mBatch;
    StaticBatcher mStatic;
    bool mStaticBatching = true;
    bool mInstancing = true;
    std::vector<const platform::Renderer*> mSingles;
    // The prepared frame.
    std::unique_ptr<FrameState> mPrepared;
    std::vector<const platform::Renderer*> mVisible;
    std::vector<platform::BlobShadow> mShadows;
    std::vector<Sprite> mSprites;
    SceneChangeTracker mTracker;
    // The part being drawn, in normalised device coordinates (x0, y0, x1, y1), while mInPart.
    std::array<float, 4> mPart{};
    bool mInPart = false;
    std::vector<InstanceGroup> mGroups;
    std::vector<float> mInstanceData;
    GLuint mInstanceBuffer = 0;
    std::int64_t mFrame = 0;
    RenderStats mStats;
};

}  // namespace app
