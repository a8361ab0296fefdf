#pragma once
// The hair styles the hair doors give, one mesh each, over the head: each keeps a silhouette of
// its own from behind, where the run camera sees her, and covers the hair painted on her scalp.
#include <memory>

#include "content/DollLayout.h"
#include "core/Enums.h"
#include "platform/render/Mesh.h"

struct HairMeshes {
    static std::shared_ptr<platform::Mesh> Hair(const DollLayout& layout, HairType hair);
};
