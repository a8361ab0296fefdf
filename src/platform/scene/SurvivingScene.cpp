/*
 * Looks up one scene by its fixed name, creating it when absent; recognition compares names only.
 */
#include "platform/scene/SurvivingScene.h"

#include "platform/engine/Engine.h"

namespace platform {

Scene& SurvivingScene::Of(Engine& engine) {
    if (Scene* scene = engine.GetScene(NAME)) return *scene;
    return engine.CreateScene(NAME);
}

bool SurvivingScene::Is(const Scene& scene) {
    return scene.Name() == NAME;
}

}  // namespace platform
