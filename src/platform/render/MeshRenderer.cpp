/*
 * Stores the mesh and leaves the material list empty when none is given.
 */
#include "platform/render/MeshRenderer.h"

namespace platform {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mMesh(std::move(mesh)) {
    if (material) SetSharedMaterial(std::move(material));
}

}  // namespace platform
