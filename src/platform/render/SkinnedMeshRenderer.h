#pragma once
// Draws a mesh whose blend shapes are mixed in by weights of 0..100 (morph targets).
//
// The mesh follows its object's placement; there are no bones (a limb is its own object).
// Weights are kept per blend shape index of the shared mesh; setting a new mesh keeps the
// weights of the indices it still has. An index the mesh does not have is ignored, with one
// log line per renderer. Weights are clamped to 0..100.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

class SkinnedMeshRenderer : public Renderer {
public:
    static constexpr float MAX_WEIGHT = 100.0f;

    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<Mesh>& SharedMesh() const { return mMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    const Mesh* DrawnMesh() const override { return mMesh.get(); }

    int BlendShapeCount() const { return mMesh ? mMesh->BlendShapeCount() : 0; }
    // -1 when the mesh has no shape of that name (or there is no mesh).
    int GetBlendShapeIndex(const std::string& name) const {
        return mMesh ? mMesh->GetBlendShapeIndex(name) : -1;
    }
    void SetBlendShapeWeight(int index, float weight);
    void SetBlendShapeWeight(const std::string& name, float weight);
    // 0 for an index the mesh does not have.
    float GetBlendShapeWeight(int index) const;
    const std::vector<float>& BlendShapeWeights() const { return mWeights; }
    // Bumped by every change of a weight or of the mesh.
    unsigned WeightsVersion() const { return mWeightsVersion; }

    // The mesh's positions and normals with the current weights applied.
    void BakeMesh(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const;

private:
    bool CheckIndex(int index);

    std::shared_ptr<Mesh> mMesh;
    std::vector<float> mWeights;
    unsigned mWeightsVersion = 1;
    bool mReportedBadIndex = false;
};

}  // namespace platform
