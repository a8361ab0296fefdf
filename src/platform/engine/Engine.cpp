#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Component.h"
#include "platform/util/DebugLog.h"

namespace platform {

Engine::Engine(std::unique_ptr<FrameClock> clock, std::uint64_t seed)
    : mClock(clock ? std::move(clock) : std::make_unique<VirtualClock>()),
      mRandom(seed),
      mRoutines(mTime),
      mTweens(std::make_unique<TweenManager>()) {}

Engine::~Engine() {
    // Routines go while their owners still exist: their locals may put an owner back as it was.
    mRoutines.Shutdown();
    mTweens->KillAll();
    // Scenes go first so their components' OnDestroy can still reach the engine's services.
    while (!mScenes.empty()) {
        std::unique_ptr<Scene> scene = std::move(mScenes.back());
        mScenes.pop_back();
        scene.reset();
    }
    mSystems.clear();
    for (auto it = mServiceOrder.rbegin(); it != mServiceOrder.rend(); ++it) mServices.erase(*it);
}

Scene& Engine::CreateScene(const std::string& name) {
    mScenes.push_back(std::make_unique<Scene>(*this, name));
    return *mScenes.back();
}

Scene& Engine::MainScene() {
    if (mScenes.empty()) CreateScene("Main");
    return *mScenes.front();
}

Scene* Engine::GetScene(const std::string& name) const {
    for (const auto& s : mScenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

void Engine::UnloadScene(const std::string& name) {
    auto it = std::find_if(mScenes.begin(), mScenes.end(), [&](const auto& s) { return s->Name() == name; });
    if (it == mScenes.end()) {
        DebugLog::Log("UnloadScene: no scene named '" + name + "' is loaded");
        return;
    }
    std::unique_ptr<Scene> scene = std::move(*it);
    mScenes.erase(it);
    scene.reset();
}

template <typename Call>
void Engine::ForEachSystem(Call&& call) {
    // By index: a system may add another while it runs (a scene's first physics world made from a
    // trigger handler), which may move the list; a system removed meanwhile is simply not reached.
    for (std::size_t i = 0; i < mSystems.size(); ++i) call(*mSystems[i]);
}

void Engine::AddSystem(EngineSystem& system) {
    if (std::find(mSystems.begin(), mSystems.end(), &system) == mSystems.end()) mSystems.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
    mSystems.erase(std::remove(mSystems.begin(), mSystems.end(), &system), mSystems.end());
}

void Engine::RegisterComponent(Component& component) {
    component.mRegistryIndex = mComponents.size();
    mComponents.push_back(&component);
    mPendingStart.emplace_back(component.Watch(), &component);
}

void Engine::UnregisterComponent(Component& component) {
    if (component.mRegistryIndex < mComponents.size() && mComponents[component.mRegistryIndex] == &component) {
        mComponents[component.mRegistryIndex] = nullptr;
        mComponentsNeedCompaction = true;
    }
    component.mRegistryIndex = static_cast<std::size_t>(-1);
    // Its life has ended and it is deleted next: its routines' locals go while it still exists.
    mRoutines.ReleaseExpired();
}

void Engine::NotifyObjectDestroyed(GameObject& object) {
    ForEachSystem([&](EngineSystem& s) { s.OnObjectDestroyed(*this, object); });
}

void Engine::CompactComponents() {
    if (!mComponentsNeedCompaction) return;
    std::erase(mComponents, nullptr);
    for (std::size_t i = 0; i < mComponents.size(); ++i) mComponents[i]->mRegistryIndex = i;
    mComponentsNeedCompaction = false;
}

template <typename Call>
void Engine::ForEachLiveComponent(Call&& call) {
    // Components added during the walk wait for the next frame (they have not started yet).
    const std::size_t count = mComponents.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = mComponents[i];
        if (c && c->mStarted && c->IsActiveAndEnabled()) call(*c);
    }
}

void Engine::RunStartPhase() {
    if (mPendingStart.empty()) return;
    auto pending = std::move(mPendingStart);
    mPendingStart.clear();
    std::vector<std::pair<WeakLife, Component*>> notReady;
    for (auto& [life, c] : pending) {
        if (life.expired()) continue;
        if (c->mAwoken && c->IsActiveAndEnabled()) {
            c->mStarted = true;
            c->Start();
        } else {
            notReady.emplace_back(life, c);
        }
    }
    // Components that are still off keep waiting; new ones (made in Start) queued behind them.
    notReady.insert(notReady.end(), mPendingStart.begin(), mPendingStart.end());
    mPendingStart = std::move(notReady);
}

void Engine::RunFixedSteps(double gameDelta) {
    const double step = mTime.PreciseFixedDeltaTime();
    mFixedAccumulator += gameDelta;
    // The accumulator is fed clamped game time, so the count per frame is bounded.
    while (mFixedAccumulator + 1e-7 >= step) {
        mFixedAccumulator -= step;
        mTime.BeginFixedStep();
        ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
        mTweens->Update(TweenUpdateMode::Fixed, step);
        ForEachSystem([&](EngineSystem& s) { s.OnFixedStep(*this, mTime.FixedDeltaTime()); });
        mTime.EndFixedStep();
    }
}

void Engine::Frame(double realDelta) {
    // The steps are numbered as in the frame comment of Engine.h.
    const double gameDelta = mTime.BeginFrame(realDelta);                      // 1 clocks
    ForEachSystem([&](EngineSystem& s) { s.OnInput(*this); });                 // 2 input
    mAssets.RunFramePhase();                                                   // 3 assets
    RunStartPhase();                                                           // 4 start
    RunFixedSteps(gameDelta);                                                  // 5 fixed steps
    ForEachLiveComponent([](Component& c) { c.Update(); });                    // 6 update
    ForEachSystem([&](EngineSystem& s) { s.OnAfterUpdate(*this); });
    mRoutines.RunFramePhase();                                                 // 7 routines
    mTweens->Update(TweenUpdateMode::Normal, mTime.PreciseDeltaTime());               // 8 tweens
    mTweens->Update(TweenUpdateMode::RealTime, mTime.PreciseUnscaledDeltaTime());
    ForEachLiveComponent([](Component& c) { c.LateUpdate(); });                // 9 late
    ForEachSystem([&](EngineSystem& s) { s.OnRender(*this); });                // 10 render
    mRoutines.RunEndOfFramePhase();                                            // 11 end
    for (auto& scene : mScenes) scene->FlushDestroyed();
    CompactComponents();
    RunPendingSceneWork();
}

void Engine::RegisterSceneBuilder(const std::string& name, SceneBuilder builder) {
    mSceneBuilders[name] = std::move(builder);
}

AsyncOperationPtr Engine::LoadSceneAdditiveAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    mPendingSceneWork.push_back({name, true, op});
    return op;
}

AsyncOperationPtr Engine::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    mPendingSceneWork.push_back({name, false, op});
    return op;
}

void Engine::RunPendingSceneWork() {
    // Builders may ask for more loads: those wait for the next frame's end.
    auto work = std::move(mPendingSceneWork);
    mPendingSceneWork.clear();
    for (auto& item : work) {
        if (item.load) {
            auto it = mSceneBuilders.find(item.name);
            if (it == mSceneBuilders.end()) {
                DebugLog::Log("Cannot load scene '" + item.name + "': no such scene is registered");
            } else {
                Scene& scene = CreateScene(item.name);
                scene.BeginConstruction();
                it->second(scene);
                scene.EndConstruction();
            }
        } else {
            if (GetScene(item.name)) UnloadScene(item.name);
        }
        item.operation->Finish();
    }
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::AdvanceSeconds(double seconds) {
    const double end = mTime.RealTime() + seconds - 1e-9;
    while (mTime.RealTime() < end) Step();
}

}  // namespace platform
