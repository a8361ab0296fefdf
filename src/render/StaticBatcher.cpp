/*
 * Keeps a record of each renderer it sees and merges those that stay unchanged into shared
 * world-space meshes. Update drives everything once per drawn frame: it compares each renderer
 * with its Track, moves it in or out of a batch, then rebuilds the batches whose members changed
 * and frees the empty ones. A Track points at its Batch, so a member must go through Leave before
 * that batch is freed. mVertices and mIndices are scratch space that each rebuild refills.
 */
#include "render/StaticBatcher.h"

#include <algorithm>
#include <cmath>

#include "render/ShaderSources.h"
#include "platform/math/Mathf.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Transform.h"

namespace app {

using namespace platform;

namespace {

// The ground grid that splits batches, in metres: a few track pieces long, so that what is behind
// the camera or far ahead is culled a cell at a time.
constexpr float CELL_SIZE = 12.0f;
// A renderer that keeps leaving its batch waits at most this many drawn frames to be merged again.
constexpr int MAX_STILL_FRAMES = 240;
// Tracks of renderers not seen for this many drawn frames are dropped.
constexpr std::int64_t FORGET_AFTER_FRAMES = 600;

// Rounds down rather than towards zero, so that cells on both sides of the origin have the same
// size: 13 is in cell 1, 1 in cell 0 and -1 in cell -1.
int Cell(float metres) {
    return static_cast<int>(std::floor(metres / CELL_SIZE));
}

}  // namespace

StaticBatcher::~StaticBatcher() {
    for (auto& [key, batch] : mBatches) GpuMeshCache::Free(batch->drawn.gpu);
}

bool StaticBatcher::CanMerge(const Renderer& renderer) {
    if (dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) return false;
    const Mesh* mesh = renderer.DrawnMesh();
    if (!mesh || mesh->SubMeshCount() > 1 || mesh->VertexCount() == 0) return false;
    const Material* material = renderer.MaterialForSubMesh(0);
    return material && !material->IsTransparent();
}

// Reading and recording go together: a change is reported once, and the next call compares with
// the new state.
bool StaticBatcher::Changed(const Renderer& renderer, Track& track) {
    const Mesh* mesh = renderer.DrawnMesh();
    const auto& materials = renderer.SharedMaterials();
    const Material* material = materials.empty() ? nullptr : materials.front().get();
    const unsigned transformVersion = renderer.GetTransform().Version();
    const unsigned materialVersion = material ? material->Version() : 0;
    if (transformVersion == track.transformVersion && mesh->Id() == track.meshId &&
        mesh->Version() == track.meshVersion && material == track.material.get() &&
        materialVersion == track.materialVersion)
        return false;
    track.transformVersion = transformVersion;
    track.meshId = mesh->Id();
    track.meshVersion = mesh->Version();
    // The shared pointer is copied only when the material is another one, sparing the reference
    // count on other changes.
    if (material != track.material.get()) track.material = materials.empty() ? nullptr : materials.front();
    track.materialVersion = materialVersion;
    return true;
}

// With the starting wait of 3, a renderer first seen in frame 1 is counted still in frames 2, 3
// and 4, and joins in frame 4. Its batch is rebuilt in the same call, so it is drawn once in each
// frame, alone or merged.
void StaticBatcher::Update(const std::vector<const Renderer*>& visible, std::vector<const Renderer*>& singles) {
    ++mFrame;
    for (auto& [key, batch] : mBatches) batch->current.clear();
    for (const Renderer* r : visible) {
        Track& track = mTracks[r->RendererId()];
        // mFrame is at least 1 here, so 0 marks a Track just made by the lookup above.
        const bool fresh = track.seen == 0;
        track.seen = mFrame;
        // Changed stands first because it must run for new tracks too, to record their state.
        if (Changed(*r, track) || fresh) {
            if (track.batch) Leave(track);
            track.stillFrames = 0;
        } else {
            ++track.stillFrames;
        }
        if (track.batch) {
            track.batch->current.push_back(r);
        } else if (track.stillFrames >= track.neededStillFrames && CanMerge(*r)) {
            Join(*r, track);
        } else {
            singles.push_back(r);
        }
    }

    mDrawn.clear();
    for (auto& [key, batch] : mBatches) {
        // A member not seen this frame was switched off or destroyed.
        if (batch->current.size() != batch->memberIds.size() || batch->dirty) {
            // Absent members leave before the rebuild, which clears the dirty flag that Leave sets
            // and lists only the members seen this frame.
            for (ResourceId id : batch->memberIds) {
                auto it = mTracks.find(id);
                if (it != mTracks.end() && it->second.seen != mFrame && it->second.batch == batch.get())
                    Leave(it->second);
            }
            Rebuild(*batch);
        }
        // These pointers stay good until the next Update: batches live on the heap, and the
        // freeing below takes only those without members.
        if (batch->drawn.members > 0) mDrawn.push_back(&batch->drawn);
    }
    FreeEmptyBatches();
    // Checked every 60 frames, so an unseen track goes 601 to 660 frames after it was last seen.
    if (mFrame % 60 == 0) ForgetUnseen();
}

void StaticBatcher::Leave(Track& track) {
    track.batch->dirty = true;
    track.batch = nullptr;
    track.stillFrames = 0;
    // The wait goes 3, 6, 12 and so on to 192, then stays at 240. Nothing lowers it again while
    // the track exists.
    track.neededStillFrames = std::min(track.neededStillFrames * 2, MAX_STILL_FRAMES);
}

void StaticBatcher::Join(const Renderer& renderer, Track& track) {
    const Material& m = *track.material;
    const Vector3 centre = renderer.WorldBounds().Center();
    // The limit is the one that selects LIT_GLOSSY, because only the per-vertex variant reads the
    // material from the vertices. Untextured with smoothness 0.5 qualifies; 0.8 does not.
    const bool vertexMaterial =
        !m.BaseMap() && m.GetFloat(Material::SMOOTHNESS) <= ShaderSources::GLOSSY_SMOOTHNESS;
    // For vertex materials the look stays zeroed, so only the cell tells batches apart. The cell
    // is that of the bounds' centre: a piece across a border belongs whole to one cell, and the
    // batch's bounds may reach outside it.
    Key key{vertexMaterial, nullptr, 0, 0, 0, 0, 0, 0, Cell(centre.x), Cell(centre.z)};
    if (!vertexMaterial) {
        const Color color = m.BaseColor();
        key.texture = m.BaseMap().get();
        key.r = color.r;
        key.g = color.g;
        key.b = color.b;
        key.a = color.a;
        key.smoothness = m.GetFloat(Material::SMOOTHNESS);
        key.unlit = m.GetFloat(Material::UNLIT);
    }
    std::unique_ptr<Batch>& batch = mBatches[key];
    if (!batch) {
        batch = std::make_unique<Batch>();
        batch->drawn.vertexMaterial = vertexMaterial;
    }
    batch->dirty = true;
    batch->current.push_back(&renderer);
    track.batch = batch.get();
}

void StaticBatcher::Rebuild(Batch& batch) {
    ++mRebuilds;
    batch.dirty = false;
    batch.memberIds.clear();
    StaticBatch& drawn = batch.drawn;
    drawn.members = static_cast<int>(batch.current.size());
    drawn.material = nullptr;
    // The old GPU mesh is left in place here; FreeEmptyBatches releases it later in the same
    // Update.
    if (batch.current.empty()) return;

    mVertices.clear();
    mIndices.clear();
    for (const Renderer* r : batch.current) {
        batch.memberIds.push_back(r->RendererId());
        AppendVertices(*r, drawn.vertexMaterial);
        const Bounds b = r->WorldBounds();
        // The first member replaces the bounds of the previous build; only extending them would
        // never let the batch shrink.
        if (r == batch.current.front()) {
            drawn.bounds = b;
        } else {
            drawn.bounds.Encapsulate(b.Min);
            drawn.bounds.Encapsulate(b.Max);
        }
    }
    // The member's Track keeps this material alive. If the member takes another, it leaves and the
    // batch is rebuilt within that Update, so the pointer is replaced in time.
    drawn.material = mTracks[batch.current.front()->RendererId()].material.get();
    drawn.indexCount = static_cast<GLsizei>(mIndices.size());
    GpuMeshCache::UploadInterleaved(drawn.gpu, mVertices, mIndices, drawn.vertexMaterial);
}

// The member's vertices carried into the world (normals by the inverse transpose, left
// unnormalised as the shader would have them), with its material's values as the shader would
// have them as uniforms when `vertexMaterial`; a mirrored member's triangles are turned around so
// that all face the same way.
void StaticBatcher::AppendVertices(const Renderer& renderer, bool vertexMaterial) {
    const Mesh& mesh = *renderer.DrawnMesh();
    const Matrix4x4& model = renderer.GetTransform().LocalToWorldMatrix();
    const Matrix4x4 normalMatrix = model.NormalMatrix();
    const std::size_t floats = vertexMaterial ? GpuMeshCache::FLOATS_WITH_MATERIAL : GpuMeshCache::FLOATS;
    // Counts the vertices already there, as the mesh's indices start from 0. With a material each
    // vertex takes 14 floats, so after a member of 24 vertices there are 336 floats and base is
    // 24.
    const auto base = static_cast<std::uint32_t>(mVertices.size() / floats);
    const Material& m = *renderer.MaterialForSubMesh(0);
    const Color color = m.BaseColor();
    const float smoothness = Mathf::Clamp01(m.GetFloat(Material::SMOOTHNESS));
    const float unlit = m.GetFloat(Material::UNLIT) > 0.5f ? 1.0f : 0.0f;
    const auto& positions = mesh.Positions();
    const auto& normals = mesh.Normals();
    const auto& uvs = mesh.Uvs();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector3 p = model.MultiplyPoint3x4(positions[i]);
        // Missing normals or texture coordinates become zeros, so that every vertex keeps the same
        // number of floats.
        const Vector3 n = i < normals.size() ? normalMatrix.MultiplyVector(normals[i]) : Vector3{};
        const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2{};
        mVertices.insert(mVertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        if (vertexMaterial) mVertices.insert(mVertices.end(), {color.r, color.g, color.b, color.a, smoothness, unlit});
    }
    const auto& triangles = mesh.Triangles(0);
    // A negative determinant means the placement mirrors, such as a scale of -1 along x; triangle
    // 0, 1, 2 is then written as 0, 2, 1.
    const bool mirrored = model.Determinant3x3() < 0;
    // Written as i + 2 < size so that an empty list does not wrap around and an incomplete last
    // triangle is skipped.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        mIndices.push_back(base + triangles[i]);
        mIndices.push_back(base + triangles[mirrored ? i + 2 : i + 1]);
        mIndices.push_back(base + triangles[mirrored ? i + 1 : i + 2]);
    }
}

void StaticBatcher::FreeEmptyBatches() {
    for (auto it = mBatches.begin(); it != mBatches.end();) {
        if (it->second->drawn.members == 0) {
            GpuMeshCache::Free(it->second->drawn.gpu);
            it = mBatches.erase(it);
        } else {
            ++it;
        }
    }
}

void StaticBatcher::ForgetUnseen() {
    for (auto it = mTracks.begin(); it != mTracks.end();) {
        // Erasing a track also lets go of its material and resets the renderer's wait, should it
        // come back.
        if (!it->second.batch && mFrame - it->second.seen > FORGET_AFTER_FRAMES)
            it = mTracks.erase(it);
        else
            ++it;
    }
}

}  // namespace app
