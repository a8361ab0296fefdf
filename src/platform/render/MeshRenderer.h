#pragma once
// Draws a mesh with the object's placement (the mesh is held here; there is no separate filter).
#include <memory>

#include "platform/render/Renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<Mesh>& GetMesh() const { return mMesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mMesh = std::move(mesh); }
    const Mesh* DrawnMesh() const override { return mMesh.get(); }

private:
    std::shared_ptr<Mesh> mMesh;
};

}  // namespace platform
