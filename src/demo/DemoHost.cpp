/*
 * Starts the demo scene and reports on it: Start registers the builder and then loads the scene by
 * the same name, and DumpState reads the built components back.
 */
#include "demo/DemoHost.h"

#include "demo/DemoBurstButton.h"
#include "demo/DemoMorph.h"
#include "demo/DemoScene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/engine/Engine.h"

namespace app {

void DemoHost::Start(platform::Engine& engine, const HostContext&) {
    engine.GetTime().SetTargetFrameRate(60);
    engine.RegisterSceneBuilder(DemoScene::SCENE_NAME,
                                [](platform::Scene& scene) { DemoScene::Build(scene); });
    engine.LoadSceneAdditiveAsync(DemoScene::SCENE_NAME);
}

void DemoHost::DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) {
    platform::Scene* demo = engine.GetScene(DemoScene::SCENE_NAME);
    // Until the scene exists, the dump gets no "demo" entry at all.
    if (!demo) return;
    nlohmann::ordered_json fields;
    if (const auto* morph = demo->FindObjectOfType<DemoMorph>())
        fields["morphWeight"] = morph->CurrentWeight();
    // Sums the confetti and the sparkles, so the figure is not the confetti's alone.
    int particles = 0;
    for (const auto* fx : demo->FindObjectsOfType<platform::ParticleSystem>())
        particles += fx->ParticleCount();
    fields["particles"] = particles;
    if (const auto* button = demo->FindObjectOfType<DemoBurstButton>())
        fields["burstClicks"] = button->Clicks();
    dump["demo"] = fields;
}

}  // namespace app
