#pragma once
// The scene whose objects outlive every scene change: objects the whole run shares (the ads manager
// and the ad network's screen) live here, since a scene being unloaded takes all of its objects.
//
// Created on first use, after the scenes already loaded, and never unloaded by the game; it goes with
// the engine. Main loop only.
namespace platform {

class Engine;
class Scene;

class SurvivingScene {
public:
    static constexpr const char* NAME = "DontDestroyOnLoad";

    // The engine's surviving scene, created when there is none.
    static Scene& Of(Engine& engine);
    // True when `scene` is the surviving scene.
    static bool Is(const Scene& scene);
};

}  // namespace platform
