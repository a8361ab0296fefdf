#include "demo/DemoMorph.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace app {

void DemoMorph::Update() {
    const auto t = static_cast<float>(GetEngine().GetTime().GameTime());
    // 50 − 50·cos: starts at 0 and eases in and out at both ends.
    mWeight = 50.0f - 50.0f * std::cos(2.0f * platform::Mathf::PI * CyclesPerSecond * t);
    if (auto* skinned = GetGameObject().GetComponent<platform::SkinnedMeshRenderer>())
        skinned->SetBlendShapeWeight(0, mWeight);
}

}  // namespace app
