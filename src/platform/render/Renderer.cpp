/*
 * Keeps a renderer registered while enabled and manages its material slots. mMaterials and
 * mOwnsInstance run in parallel, one flag per slot, so both must change together.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/render/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

namespace platform {

Renderer::Renderer() : mRendererId(NextResourceId()) {}

void Renderer::OnEnable() {
    GetEngine().GetOrAddService<ComponentRegistry<Renderer>>().Add(*this);
}

void Renderer::OnDisable() {
    if (auto* registry = GetEngine().FindService<ComponentRegistry<Renderer>>()) registry->Remove(*this);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterials({std::move(material)});
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // Removing nulls moves later materials down a slot: {A, null, B} leaves B in slot 1. A single
    // null empties the list.
    std::erase(materials, nullptr);
    mMaterials = std::move(materials);
    // Newly set materials count as shared, so the next GetMaterial copies again.
    mOwnsInstance.assign(mMaterials.size(), false);
}

Material& Renderer::GetMaterial(int index) {
    if (mMaterials.empty()) {
        mMaterials.push_back(std::make_shared<Material>());
        mOwnsInstance.push_back(true);
    }
    // With two materials, index 5 selects slot 1 and -1 selects slot 0.
    const auto slot = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(mMaterials.size()) - 1));
    // Copies only once per slot; later calls return the same instance, so earlier changes to it
    // persist.
    if (!mOwnsInstance[slot]) {
        mMaterials[slot] = std::make_shared<Material>(*mMaterials[slot]);
        mMaterials[slot]->SetName(mMaterials[slot]->Name() + " (Instance)");
        mOwnsInstance[slot] = true;
    }
    return *mMaterials[slot];
}

const Material* Renderer::MaterialForSubMesh(int subMesh) const {
    if (mMaterials.empty()) return nullptr;
    return mMaterials[static_cast<std::size_t>(
                          std::clamp(subMesh, 0, static_cast<int>(mMaterials.size()) - 1))]
        .get();
}

Bounds Renderer::WorldBounds() const {
    const Mesh* mesh = DrawnMesh();
    const Vector3 at = GetTransform().Position();
    // Without vertices the result is a zero-size box at the object's position.
    if (!mesh || mesh->VertexCount() == 0) return {at, at};
    return mesh->LocalBounds().Transformed(GetTransform().LocalToWorldMatrix());
}

}  // namespace platform
