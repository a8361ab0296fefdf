/*
 * Holds one weight per blend shape beside a shared mesh and passes them to the mesh for baking.
 * Weight writes go through CheckIndex, which first grows the list to the mesh's current shape
 * count. The version number tells readers when weights or mesh have changed.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/util/DebugLog.h"

namespace platform {

SkinnedMeshRenderer::SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    SetSharedMesh(std::move(mesh));
    if (material) SetSharedMaterial(std::move(material));
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mMesh = std::move(mesh);
    // Going from five shapes to three drops the last two weights; returning to five brings them
    // back as 0.
    mWeights.resize(static_cast<std::size_t>(BlendShapeCount()), 0.0f);
    ++mWeightsVersion;
}

bool SkinnedMeshRenderer::CheckIndex(int index) {
    // Shapes may have been added to the shared mesh since it was set here.
    if (mWeights.size() < static_cast<std::size_t>(BlendShapeCount()))
        mWeights.resize(static_cast<std::size_t>(BlendShapeCount()), 0.0f);
    if (index >= 0 && index < BlendShapeCount()) return true;
    // The flag is never reset, so even a new mesh does not produce a second log line.
    if (!mReportedBadIndex) {
        mReportedBadIndex = true;
        const std::string owner = IsDestroyed() ? std::string("?") : GetGameObject().Name();
        DebugLog::Log("SkinnedMeshRenderer on '" + owner + "': blend shape index " + std::to_string(index) +
                      " is not on its mesh (it has " + std::to_string(BlendShapeCount()) +
                      "); the weight is ignored");
    }
    return false;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!CheckIndex(index)) return;
    const float clamped = std::clamp(weight, 0.0f, MAX_WEIGHT);
    float& slot = mWeights[static_cast<std::size_t>(index)];
    // Compared after clamping, so setting 150 on a weight already at 100 does not raise the
    // version.
    if (slot == clamped) return;
    slot = clamped;
    ++mWeightsVersion;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(const std::string& name, float weight) {
    // An unknown name becomes -1, which CheckIndex rejects and reports.
    SetBlendShapeWeight(GetBlendShapeIndex(name), weight);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // Checks the stored list, which a const method cannot grow, so a shape added to the mesh since
    // then reads as 0.
    if (index < 0 || static_cast<std::size_t>(index) >= mWeights.size()) return 0.0f;
    return mWeights[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::BakeMesh(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const {
    if (!mMesh) {
        positions.clear();
        normals.clear();
        return;
    }
    mMesh->ApplyBlendShapes(mWeights, positions, normals);
}

}  // namespace platform
