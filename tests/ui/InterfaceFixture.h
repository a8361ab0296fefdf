#pragma once
// The game scene as the program builds it (stage, managers, interface, overlay), over an in-memory
// store, on the engine's default 1080 × 1920 screen, so screen pixels are reference units. The
// pointer goes through the engine's input like a finger: Press / MoveTo / Release each run a frame.
#include <memory>
#include <string>

#include "content/GameOptionsContent.h"
#include "content/GameSceneBuilder.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/SceneLoader.h"
#include "input/CurrentDoll.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/util/DebugLog.h"
#include "ui/UIManager.h"

class InterfaceFixture {
public:
    explicit InterfaceFixture(GameOptionsContent options = {}) {
        platform::DebugLog::SetEchoToStderr(false);
        ResetSteering();
        GameServices::Of(engine).SetPreferenceStore(store);
        engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE, [options](platform::Scene& scene) {
            GameSceneBuilder::Build(scene, options);
        });
        engine.LoadSceneAdditiveAsync(SceneLoader::GAME_SCENE);
        engine.StepFrames(2);
        scene = engine.GetScene(SceneLoader::GAME_SCENE);
        game = scene ? scene->FindObjectOfType<GameManager>() : nullptr;
    }

    template <typename T>
    T* Panel(Panels panel) const {
        return game && game->UIManager ? game->UIManager->GetPanelAs<T>(panel) : nullptr;
    }
    platform::GameObject* Find(const std::string& name) const { return scene->Find(name); }

    void Press(float x, float y) {
        platform::Input::Get(engine).PushPointerDown({x, y});
        engine.Step();
    }
    void MoveTo(float x, float y) {
        platform::Input::Get(engine).PushPointerMove({x, y});
        engine.Step();
    }
    void Release(float x, float y) {
        platform::Input::Get(engine).PushPointerUp({x, y});
        engine.Step();
    }
    void Tap(float x, float y) {
        Press(x, y);
        Release(x, y);
    }
    // A press, `steps` even moves and a release at the end point.
    void Drag(float x1, float y1, float x2, float y2, int steps = 8) {
        Press(x1, y1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        }
        Release(x2, y2);
    }

    platform::Engine engine;
    std::shared_ptr<platform::MemoryPreferenceStore> store =
        std::make_shared<platform::MemoryPreferenceStore>();
    platform::Scene* scene = nullptr;
    GameManager* game = nullptr;
};
