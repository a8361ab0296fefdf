#pragma once
// The engine: clocks, loaded scenes, templates, routines, tweens, random numbers, and the frame.
//
// One Engine per game run (tests make their own). Everything runs on the thread that calls
// Frame. Nothing here is global: components reach the engine through their object.
//
// The frame (Frame, below) in its one fixed order:
//   1. clocks      real time += frame time; game time += min(frame time, max delta) × time scale
//   2. input       systems turn queued input into pointer/key events (OnInput)
//   3. assets      finished asset loads are handed over and their callbacks run (AssetSystem);
//                  what they build (a level's content) starts in this same frame
//   4. start       Start of components that became ready since the last frame
//   5. fixed steps while the accumulator holds 0.02 s of game time: FixedUpdate of components,
//                  fixed-step tweens, then systems (physics simulation, trigger enter/exit)
//   6. update      Update of components, then systems' OnAfterUpdate (navigation agents)
//   7. routines    routine waits that are due (next frame, seconds, conditions); delayed calls
//   8. tweens      normal tweens by game time, real-time tweens by real time
//   9. late        LateUpdate of components (the camera follows here)
//  10. render      systems' OnRender
//  11. end         end-of-frame routine waits; destroyed objects are freed; scene loads and
//                  unloads asked for during the frame are carried out
// Time scale 0 stops steps 5 and 8 (normal tweens) and game-time waits; real-time tweens and
// waits go on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/assets/AssetSystem.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/engine/EngineSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/time/FrameClock.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/util/Random.h"

namespace platform {

// Facts about the display the game reads (set by the front end; defaults for headless runs).
struct ScreenInfo {
    int Width = 1080;
    int Height = 1920;
    float Dpi = 420.0f;
    // Safe area in pixels: x, y (from the bottom-left), width, height.
    float SafeX = 0, SafeY = 0, SafeWidth = 1080, SafeHeight = 1920;
    bool NeverSleep = false;
};

class Engine {
public:
    // The clock defaults to a 1/60 s virtual clock; the desktop front end passes a RealClock.
    explicit Engine(std::unique_ptr<FrameClock> clock = nullptr, std::uint64_t seed = 0x5eed);
    // Ends routines first (their owners still exist), then tweens, scenes, systems and services.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& GetTime() { return mTime; }
    const Time& GetTime() const { return mTime; }
    RoutineScheduler& Routines() { return mRoutines; }
    TweenManager& Tweens() { return *mTweens; }
    TemplateRegistry& Templates() { return mTemplates; }
    Random& Rng() { return mRandom; }
    ScreenInfo& Screen() { return mScreen; }
    FrameClock& Clock() { return *mClock; }
    // Content assets by address; their loads complete at the frame's asset phase.
    AssetSystem& Assets() { return mAssets; }

    // --- scenes
    Scene& CreateScene(const std::string& name);
    // Frees a scene and everything in it (components get OnDisable/OnDestroy first).
    void UnloadScene(const std::string& name);
    Scene* GetScene(const std::string& name) const;
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return mScenes; }
    // The first scene, created on demand: most code and tests live in one scene.
    Scene& MainScene();

    // Named scene builders ("scnLoading", "scnGame"): content code registers them, loads run them.
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterSceneBuilder(const std::string& name, SceneBuilder builder);
    // Loads a registered scene beside the ones already loaded. The scene is built at the end of
    // the current frame; the operation is done from then on. An unknown name is logged and the
    // operation finishes with nothing loaded.
    AsyncOperationPtr LoadSceneAdditiveAsync(const std::string& name);
    AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    int SceneCount() const { return static_cast<int>(mScenes.size()); }

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& s : mScenes)
            if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& s : mScenes)
            for (T* t : s->FindObjectsOfType<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // --- services: one engine-owned instance per type (input, physics world, audio, ...).
    // Services live until the engine is destroyed, after its scenes.
    template <typename T>
    T* FindService() const {
        auto it = mServices.find(std::type_index(typeid(T)));
        return it == mServices.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Creates the service on first use with the given arguments (ignored afterwards).
    template <typename T, typename... Args>
    T& GetOrAddService(Args&&... args) {
        if (T* existing = FindService<T>()) return *existing;
        auto created = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *created;
        mServices.emplace(std::type_index(typeid(T)), std::move(created));
        mServiceOrder.push_back(std::type_index(typeid(T)));
        return ref;
    }

    // --- systems
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

    // --- the frame
    // Runs one frame that lasted `realDelta` seconds, in the order documented above.
    void Frame(double realDelta);
    // Asks the clock for the frame time, then runs the frame.
    void Step() { Frame(mClock->NextFrame(mTime.TargetFrameRate())); }
    // Runs `frames` frames from the clock.
    void StepFrames(int frames);
    // Runs frames until at least `seconds` of real (clock) time have passed.
    void AdvanceSeconds(double seconds);

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;
    void RegisterComponent(Component& component);
    // Called once the component's life has ended, just before it is deleted.
    void UnregisterComponent(Component& component);
    // The component has become active and enabled before it started (Component::RunEnable).
    void QueueStart(Component& component);
    void NotifyObjectDestroyed(GameObject& object);
    void RunStartPhase();
    void RunFixedSteps(double gameDelta);
    template <typename Call>
    void ForEachLiveComponent(ComponentHook hook, Call&& call);
    void CompactComponents();

    std::unique_ptr<FrameClock> mClock;
    Time mTime;
    Random mRandom;
    ScreenInfo mScreen;
    TemplateRegistry mTemplates;
    RoutineScheduler mRoutines;
    std::unique_ptr<TweenManager> mTweens;
    AssetSystem mAssets;
    std::vector<std::unique_ptr<Scene>> mScenes;
    std::vector<EngineSystem*> mSystems;
    std::unordered_map<std::string, SceneBuilder> mSceneBuilders;
    struct PendingSceneWork {
        std::string name;
        bool load;
        AsyncOperationPtr operation;
    };
    std::vector<PendingSceneWork> mPendingSceneWork;
    void RunPendingSceneWork();
    template <typename Call>
    void ForEachSystem(Call&& call);
    std::unordered_map<std::type_index, std::shared_ptr<void>> mServices;
    std::vector<std::type_index> mServiceOrder;  // destroyed newest first

    // Per hook (FixedUpdate, Update, LateUpdate): the live components whose class implements it, in
    // creation order; freed ones become nullptr until compaction at the end of the frame.
    std::vector<Component*> mHookLists[3];
    bool mComponentsNeedCompaction = false;
    std::uint64_t mNextSequence = 0;
    // Start queue: components that became active and enabled before starting, for the next start
    // phase. While a phase runs, its own candidates are in mStartPass (by creation order) and one
    // made ready by a Start still joins it if it was created before the phase and comes later than
    // the one starting now, as if every waiting component were looked at in creation order.
    using StartEntry = std::pair<WeakLife, Component*>;
    std::vector<StartEntry> mStartQueue;
    std::vector<StartEntry> mStartPass;
    std::size_t mStartCursor = 0;
    std::uint64_t mStartPassLimit = 0;    // first sequence created during the phase
    std::uint64_t mStartingSequence = 0;  // of the component whose Start runs now
    bool mStarting = false;
    double mFixedAccumulator = 0.0;
};

}  // namespace platform
