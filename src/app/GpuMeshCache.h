#pragma once
// OpenGL copies of the game's meshes: one vertex array per mesh, and one per skinned renderer
// whose blend shapes are in use (its vertices are mixed on the CPU and re-sent when a weight
// changes). Made on first use, remade when the mesh changes, deleted by Sweep once unused.
//
// Vertex layout: position (location 0), normal (1), uv (2); all sub-meshes' indices in one
// buffer, each sub-mesh a range of it. Needs the OpenGL context current for its whole life.
#include "app/GlApi.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace app {

struct GpuMesh {
    struct Range {
        GLsizei first = 0;  // in indices
        GLsizei count = 0;
    };
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    // The same buffers with a shared buffer of per-instance placements (InstancedArray).
    GLuint instancedArray = 0;
    std::vector<Range> subMeshes;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    const GpuMesh& Get(const platform::Mesh& mesh, std::int64_t frame);
    // The renderer's mesh with its current blend shape weights.
    const GpuMesh& GetSkinned(const platform::SkinnedMeshRenderer& renderer, std::int64_t frame);
    // The mesh's vertex array for instanced drawing: its vertices and indices, and from
    // `instanceBuffer` a placement (locations 5 to 8) and normal matrix (9 to 11) per instance,
    // INSTANCE_FLOATS floats each, both column by column.
    GLuint InstancedArray(const platform::Mesh& mesh, std::int64_t frame, GLuint instanceBuffer);
    static constexpr std::size_t INSTANCE_FLOATS = 25;
    void Sweep(std::int64_t frame, std::int64_t unusedFrames);
    std::size_t Size() const { return mEntries.size(); }

    static constexpr std::size_t FLOATS = 8;
    // With a material: then also colour (location 3, 4 floats), smoothness and unlit (4, 2 floats).
    static constexpr std::size_t FLOATS_WITH_MATERIAL = 14;
    // Vertices already laid out as above and one index list, as one sub-mesh; the arrays are made
    // on first use and kept for later uploads (of the same layout).
    static void UploadInterleaved(GpuMesh& gpu, const std::vector<float>& vertices,
                                  const std::vector<std::uint32_t>& indices, bool withMaterial);
    static void Free(GpuMesh& gpu);

private:
    struct Entry {
        GpuMesh gpu;
        platform::ResourceId meshId = 0;
        unsigned meshVersion = 0;
        unsigned weightsVersion = 0;
        std::int64_t lastUsed = 0;
    };
    static void Upload(const platform::Mesh& mesh, const std::vector<platform::Vector3>& positions,
                       const std::vector<platform::Vector3>& normals, Entry& entry, bool dynamic);
    // Makes the arrays and their layout when `gpu` has none; true when it made them.
    static bool Prepare(GpuMesh& gpu, bool withMaterial);
    static void SetVertexLayout(std::size_t floats);

    // Keys: a mesh's id, or a skinned renderer's id; both come from one sequence, so they never clash.
    std::unordered_map<platform::ResourceId, Entry> mEntries;
    std::vector<platform::Vector3> mScratchPositions;
    std::vector<platform::Vector3> mScratchNormals;
};

}  // namespace app
