/*
 * Keeps meshes in GPU buffers and uploads them again only when their source has changed. Get
 * serves a mesh in its plain shape and GetSkinned one deformed by blend shape weights; both
 * compare stored versions, pass stale entries to Upload and stamp the entry with the frame, which
 * Sweep later uses to drop what has gone unused. InstancedArray puts a second vertex array over
 * the same buffers for instanced drawing, while UploadInterleaved fills a GpuMesh that the caller
 * holds. A GL context must be current throughout, also on destruction.
 */
#include "render/GpuMeshCache.h"

#include <algorithm>

namespace app {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, entry] : mEntries) Free(entry.gpu);
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    // Prepare makes the vertex array and both buffers together, so this one name tells whether
    // there is anything to free. The instanced array comes later, on demand, and is tested
    // separately.
    if (gpu.vertexArray == 0) return;
    glDeleteVertexArrays(1, &gpu.vertexArray);
    if (gpu.instancedArray != 0) glDeleteVertexArrays(1, &gpu.instancedArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    // Zeroed names make a second Free harmless and let Prepare start afresh.
    gpu = {};
}

// Leaves the mesh's vertex array bound and returns true only when it had to make the objects. The
// layout is fixed at that moment, so withMaterial has no effect on later calls with the same
// GpuMesh.
bool GpuMeshCache::Prepare(GpuMesh& g, bool withMaterial) {
    if (g.vertexArray != 0) {
        glBindVertexArray(g.vertexArray);
        return false;
    }
    glGenVertexArrays(1, &g.vertexArray);
    glGenBuffers(1, &g.vertexBuffer);
    glGenBuffers(1, &g.indexBuffer);
    glBindVertexArray(g.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    // The index buffer binding is stored in the vertex array, so binding the array later brings it
    // back. The GL_ARRAY_BUFFER binding is not, which is why the upload methods bind the vertex
    // buffer themselves.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    const std::size_t floats = withMaterial ? FLOATS_WITH_MATERIAL : FLOATS;
    SetVertexLayout(floats);
    const auto stride = static_cast<GLsizei>(floats * sizeof(float));
    // Material data follows the eight common floats: four at floats 8 to 11, then two at 12 and
    // 13.
    if (withMaterial) {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8 * sizeof(float)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(12 * sizeof(float)));
    }
    return true;
}

// Position, normal and uv from the bound array buffer, `floats` floats a vertex.
void GpuMeshCache::SetVertexLayout(std::size_t floats) {
    // Each attribute remembers the array buffer bound during its glVertexAttribPointer call, so
    // the vertex buffer must be bound beforehand. With 8 floats the stride is 32 bytes, normals
    // start at byte 12 and uvs at byte 24.
    const auto stride = static_cast<GLsizei>(floats * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
}

GLuint GpuMeshCache::InstancedArray(const platform::Mesh& mesh, std::int64_t frame, GLuint instanceBuffer) {
    // Brings the buffers up to date and creates the entry if needed. Later uploads refill the same
    // buffer names, so an instanced array made once stays valid.
    Get(mesh, frame);
    GpuMesh& g = mEntries[mesh.Id()].gpu;
    // The instance buffer is recorded only when the array is made; a later call returns the stored
    // array whichever buffer it passes.
    if (g.instancedArray != 0) return g.instancedArray;
    glGenVertexArrays(1, &g.instancedArray);
    glBindVertexArray(g.instancedArray);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    SetVertexLayout(FLOATS);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    // Switching the array buffer here leaves attributes 0 to 2 on the vertex buffer they have
    // already recorded.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(INSTANCE_FLOATS * sizeof(float));
    // A 4 x 4 matrix takes attributes 5 to 8, one column each. Divisor 1 advances them per
    // instance instead of per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(5 + column);
        glVertexAttribPointer(5 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(column * 4 * sizeof(float)));
        glVertexAttribDivisor(5 + column, 1);
    }
    // A 3 x 3 matrix follows in attributes 9 to 11, its columns starting at floats 16, 19 and 22.
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(9 + column);
        glVertexAttribPointer(9 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>((16 + column * 3) * sizeof(float)));
        glVertexAttribDivisor(9 + column, 1);
    }
    glBindVertexArray(0);
    return g.instancedArray;
}

void GpuMeshCache::UploadInterleaved(GpuMesh& gpu, const std::vector<float>& vertices,
                                     const std::vector<std::uint32_t>& indices, bool withMaterial) {
    Prepare(gpu, withMaterial);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // Goes to the index buffer of the vertex array that Prepare left bound.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    gpu.subMeshes = {{0, static_cast<GLsizei>(indices.size())}};
    glBindVertexArray(0);
}

void GpuMeshCache::Upload(const platform::Mesh& mesh, const std::vector<platform::Vector3>& positions,
                          const std::vector<platform::Vector3>& normals, Entry& entry, bool dynamic) {
    GpuMesh& g = entry.gpu;
    const bool fresh = Prepare(g, false);

    std::vector<float> vertices;
    // Eight floats a vertex; normals and uvs are read by the position's index, so both need at
    // least as many elements as positions.
    vertices.reserve(positions.size() * 8);
    const auto& uvs = mesh.Uvs();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const platform::Vector3& p = positions[i];
        const platform::Vector3& n = normals[i];
        const platform::Vector2& uv = uvs[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);

    // Indices change only with the mesh itself, not with blend shape weights.
    if (fresh || entry.meshVersion != mesh.Version() || entry.meshId != mesh.Id()) {
        std::vector<std::uint32_t> indices;
        g.subMeshes.clear();
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            const auto& list = mesh.Triangles(s);
            // Start and length count indices, not bytes: lists of 6 and 3 indices give {0, 6} and
            // {6, 3}.
            g.subMeshes.push_back({static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(list.size())});
            indices.insert(indices.end(), list.begin(), list.end());
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    // Unbinding keeps a later index buffer binding elsewhere from changing this vertex array.
    glBindVertexArray(0);
    entry.meshId = mesh.Id();
    entry.meshVersion = mesh.Version();
}

const GpuMesh& GpuMeshCache::Get(const platform::Mesh& mesh, std::int64_t frame) {
    Entry& entry = mEntries[mesh.Id()];
    // The key is already the mesh id, so only the version needs comparing.
    if (entry.gpu.vertexArray == 0 || entry.meshVersion != mesh.Version())
        Upload(mesh, mesh.Positions(), mesh.Normals(), entry, false);
    entry.lastUsed = frame;
    return entry.gpu;
}

const GpuMesh& GpuMeshCache::GetSkinned(const platform::SkinnedMeshRenderer& renderer, std::int64_t frame) {
    // The renderer must have a mesh to draw, as the pointer is dereferenced unchecked.
    const platform::Mesh& mesh = *renderer.DrawnMesh();
    const auto& weights = renderer.BlendShapeWeights();
    // With all weights zero, or none at all, the shape is the plain mesh, so renderers share its
    // single copy instead of baking their own.
    if (std::all_of(weights.begin(), weights.end(), [](float w) { return w == 0.0f; }))
        return Get(mesh, frame);

    // Keyed by renderer, since two renderers can deform the same mesh differently. Mesh ids use
    // the same map, so the two kinds of id must not coincide.
    Entry& entry = mEntries[renderer.RendererId()];
    if (entry.gpu.vertexArray == 0 || entry.meshId != mesh.Id() || entry.meshVersion != mesh.Version() ||
        entry.weightsVersion != renderer.WeightsVersion()) {
        renderer.BakeMesh(mScratchPositions, mScratchNormals);
        Upload(mesh, mScratchPositions, mScratchNormals, entry, true);
        // Upload records the mesh id and version but not the weights; without this line every call
        // would bake again.
        entry.weightsVersion = renderer.WeightsVersion();
    }
    entry.lastUsed = frame;
    return entry.gpu;
}

void GpuMeshCache::Sweep(std::int64_t frame, std::int64_t unusedFrames) {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        // With unusedFrames 60, an entry last used in frame 100 survives frame 160 and is freed in
        // frame 161.
        if (frame - it->second.lastUsed > unusedFrames) {
            Free(it->second.gpu);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app
