#pragma once
// Base of the components that draw a mesh: its materials, shadow flags and world extent.
//
// Drawn when the component is enabled, its object is active in the hierarchy and it has a mesh.
// Sub-mesh i is drawn with material i (the last material when there are fewer). Renderers with
// ShadowCasting get a soft round shadow on the receiving surface below them (BlobShadowPlanner).
//
// Materials: SharedMaterials() are the materials as given, possibly shared with other renderers.
// GetMaterial(i) returns this renderer's own instance: on first use it replaces the shared
// material in slot i by a copy, so changing it does not change other renderers.
#include <memory>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ResourceId.h"
#include "platform/scene/Component.h"

namespace platform {

class Renderer : public Component {
public:
    Renderer();

    ResourceId RendererId() const { return mRendererId; }

    bool ShadowCasting = true;
    bool ReceiveShadows = true;

    // The mesh as drawn, before blend shapes; null draws nothing.
    virtual const Mesh* DrawnMesh() const = 0;
    bool IsVisible() const { return IsActiveAndEnabled() && DrawnMesh() != nullptr; }

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return mMaterials; }
    std::shared_ptr<Material> SharedMaterial() const {
        return mMaterials.empty() ? nullptr : mMaterials.front();
    }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of material `index` (made on first call; a renderer without
    // materials gets a new white one). An index past the last material answers the last one.
    Material& GetMaterial(int index = 0);
    // The material drawn for a sub-mesh, or null.
    const Material* MaterialForSubMesh(int subMesh) const;

    // The mesh's box carried into the world by the object's placement (empty without a mesh).
    // Blend shapes are not counted.
    Bounds WorldBounds() const;

    // Keep the engine's ComponentRegistry<Renderer> up to date; a subclass that overrides these
    // must call them.
    void OnEnable() override;
    void OnDisable() override;

private:
    ResourceId mRendererId;
    std::vector<std::shared_ptr<Material>> mMaterials;
    std::vector<bool> mOwnsInstance;
};

}  // namespace platform
