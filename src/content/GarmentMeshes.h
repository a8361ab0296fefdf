#pragma once
// The garments the clothes doors give, as meshes over her chunks: each follows the surface of the
// chunk it sits on, a little outside it, and its blend shape 0 grows with that chunk's size. The
// chest's garments also pass over the top of the hips and the hips' garments over the seat, at
// every size the resizer doors give.
#include <memory>

#include "content/DollLayout.h"
#include "core/Enums.h"
#include "platform/render/Mesh.h"

struct GarmentMeshes {
    // Shoes and boots draw their soles and heels as a sub-mesh of their own.
    static constexpr int SOLE_SUB_MESH = 1;
    // The garment's piece over a chunk, or nullptr when that garment has nothing over it.
    static std::shared_ptr<platform::Mesh> Garment(const DollLayout& layout, DollBone bone, ClothType cloth);
};
