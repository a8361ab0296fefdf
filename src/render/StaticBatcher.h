#pragma once
// Merges the solid pieces of the scene that stay in place into a few GPU meshes, with their
// vertices in world space, so the track's hundreds of posts, tiles and rails cost a few draws
// instead of one each. Untextured matte pieces (most of the track) share a batch whatever their
// colour: their material goes with each vertex. Textured or glossy pieces share one only with
// pieces that look the same (texture, colour, smoothness, unlit).
//
// A renderer is merged once it has kept its placement, mesh and material for a few drawn frames
// (STILL_FRAMES); anything that moves (the doll, saws, tweened pieces) never gets there and is
// drawn on its own. A merged renderer that changes in any of these ways, is switched off or is
// destroyed leaves its batch, which is rebuilt once from its remaining members; the renderer is
// drawn on its own again and waits twice as long before it may be merged again, so that what
// moves now and then does not have its batch rebuilt over and over. The changes are seen through
// cheap counters (Transform::Version, Mesh::Version, Material::Version), not by comparing values.
//
// Batches are split by a coarse grid over the ground, so that a batch out of view is skipped
// whole and a rebuild touches only its part of the level. Skinned renderers, see-through
// materials and meshes with several sub-meshes are always drawn on their own.
//
// Needs the OpenGL context current for its whole life.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "render/GpuMeshCache.h"
#include "platform/math/Color.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace app {

// One merged mesh, drawn with one member's material and no placement of its own.
struct StaticBatch {
    GpuMesh gpu;  // one range: the whole index buffer
    GLsizei indexCount = 0;
    // The members' colours, smoothness and unlit flag are in the vertices (GpuMeshCache's layout
    // with a material): untextured matte pieces of any colour share a batch.
    bool vertexMaterial = false;
    const platform::Material* material = nullptr;
    platform::Bounds bounds;
    int members = 0;
};

class StaticBatcher {
public:
    // Drawn frames a renderer must stay unchanged before it is merged.
    static constexpr int STILL_FRAMES = 3;

    StaticBatcher() = default;
    ~StaticBatcher();
    StaticBatcher(const StaticBatcher&) = delete;
    StaticBatcher& operator=(const StaticBatcher&) = delete;

    // Takes the frame's visible renderers (all of them, before culling) and brings the batches up
    // to date; the renderers that are not in a batch go to `singles`, to be drawn one by one.
    void Update(const std::vector<const platform::Renderer*>& visible,
                std::vector<const platform::Renderer*>& singles);
    // The batches with members after the last Update.
    const std::vector<const StaticBatch*>& Batches() const { return mDrawn; }
    // Batches rebuilt since this batcher was made (for tests and measuring).
    int Rebuilds() const { return mRebuilds; }

private:
    // What the batch's members share: their look, and the cell of the ground grid they stand in.
    struct Key {
        bool vertexMaterial;
        const platform::Texture* texture;
        float r, g, b, a, smoothness, unlit;
        int cellX, cellZ;
        auto Tied() const { return std::tie(vertexMaterial, texture, r, g, b, a, smoothness, unlit, cellX, cellZ); }
        bool operator<(const Key& o) const { return Tied() < o.Tied(); }
    };
    struct Batch {
        StaticBatch drawn;
        std::vector<platform::ResourceId> memberIds;     // as built
        std::vector<const platform::Renderer*> current;  // the members seen this frame
        bool dirty = true;
    };
    // What a renderer looked like when last seen, to tell when it changed.
    struct Track {
        unsigned transformVersion = 0;
        platform::ResourceId meshId = 0;
        unsigned meshVersion = 0;
        std::shared_ptr<platform::Material> material;  // held: its address stays its own
        unsigned materialVersion = 0;
        int stillFrames = 0;
        int neededStillFrames = STILL_FRAMES;
        std::int64_t seen = 0;
        Batch* batch = nullptr;
    };

    static bool CanMerge(const platform::Renderer& renderer);
    // Records the renderer's state; true when it changed since it was last seen.
    static bool Changed(const platform::Renderer& renderer, Track& track);
    void Leave(Track& track);
    void Join(const platform::Renderer& renderer, Track& track);
    void Rebuild(Batch& batch);
    void FreeEmptyBatches();
    void ForgetUnseen();

    std::unordered_map<platform::ResourceId, Track> mTracks;
    std::map<Key, std::unique_ptr<Batch>> mBatches;
    std::vector<const StaticBatch*> mDrawn;
    std::int64_t mFrame = 0;
    int mRebuilds = 0;
    void AppendVertices(const platform::Renderer& renderer, bool vertexMaterial);

    std::vector<float> mVertices;
    std::vector<std::uint32_t> mIndices;
};

}  // namespace app
