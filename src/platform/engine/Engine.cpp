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

namespace {

constexpr ComponentHook HOOKS[3] = {HOOK_FIXED_UPDATE, HOOK_UPDATE, HOOK_LATE_UPDATE};

constexpr std::size_t HookIndex(ComponentHook hook) {
    return hook == HOOK_FIXED_UPDATE ? 0 : hook == HOOK_UPDATE ? 1 : 2;
}

}  // namespace

void Engine::RegisterComponent(Component& component) {
    component.mSequence = mNextSequence++;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!(component.mHooks & HOOKS[i])) continue;
        component.mHookSlots[i] = mHookLists[i].size();
        mHookLists[i].push_back(&component);
    }
}

void Engine::UnregisterComponent(Component& component) {
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t slot = component.mHookSlots[i];
        if (slot < mHookLists[i].size() && mHookLists[i][slot] == &component) {
            mHookLists[i][slot] = nullptr;
            mComponentsNeedCompaction = true;
        }
        component.mHookSlots[i] = Component::NO_SLOT;
    }
    // Its life has ended and it is deleted next: its routines' locals go while it still exists.
    mRoutines.ReleaseExpired();
}

void Engine::NotifyObjectDestroyed(GameObject& object) {
    ForEachSystem([&](EngineSystem& s) { s.OnObjectDestroyed(*this, object); });
}

void Engine::CompactComponents() {
    if (!mComponentsNeedCompaction) return;
    for (std::size_t i = 0; i < 3; ++i) {
        std::vector<Component*>& list = mHookLists[i];
        std::erase(list, nullptr);
        for (std::size_t slot = 0; slot < list.size(); ++slot) list[slot]->mHookSlots[i] = slot;
    }
    mComponentsNeedCompaction = false;
}

template <typename Call>
void Engine::ForEachLiveComponent(ComponentHook hook, Call&& call) {
    // By index: components added during the walk wait for the next frame (they have not started yet).
    const std::vector<Component*>& list = mHookLists[HookIndex(hook)];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->mStarted && c->IsActiveAndEnabled()) call(*c);
    }
}

void Engine::QueueStart(Component& component) {
    component.mStartQueued = true;
    const bool laterInThisPass =
        mStarting && component.mSequence < mStartPassLimit && component.mSequence > mStartingSequence;
    if (!laterInThisPass) {
        mStartQueue.emplace_back(component.Watch(), &component);
        return;
    }
    const auto by = [](const StartEntry& e, std::uint64_t sequence) {
        return e.second->mSequence < sequence;
    };
    const auto at = std::lower_bound(mStartPass.begin() + static_cast<std::ptrdiff_t>(mStartCursor) + 1,
                                     mStartPass.end(), component.mSequence, by);
    mStartPass.insert(at, StartEntry(component.Watch(), &component));
}

void Engine::RunStartPhase() {
    if (mStartQueue.empty()) return;
    mStartPass = std::move(mStartQueue);
    mStartQueue.clear();
    std::erase_if(mStartPass, [](const StartEntry& e) { return e.first.expired(); });
    std::sort(mStartPass.begin(), mStartPass.end(), [](const StartEntry& l, const StartEntry& r) {
        return l.second->mSequence < r.second->mSequence;
    });
    mStartPassLimit = mNextSequence;
    mStarting = true;
    // By index: a Start may add to the pass (see QueueStart).
    for (mStartCursor = 0; mStartCursor < mStartPass.size(); ++mStartCursor) {
        auto& [life, c] = mStartPass[mStartCursor];
        if (life.expired()) continue;
        c->mStartQueued = false;
        // One switched off again meanwhile waits until it is switched on once more.
        if (c->mStarted || !c->mAwoken || !c->IsActiveAndEnabled()) continue;
        c->mStarted = true;
        mStartingSequence = c->mSequence;
        c->Start();
    }
    mStarting = false;
    mStartPass.clear();
}

void Engine::RunFixedSteps(double gameDelta) {
    const double step = mTime.PreciseFixedDeltaTime();
    mFixedAccumulator += gameDelta;
    // The accumulator is fed clamped game time, so the count per frame is bounded.
    while (mFixedAccumulator + 1e-7 >= step) {
        mFixedAccumulator -= step;
        mTime.BeginFixedStep();
        ForEachLiveComponent(HOOK_FIXED_UPDATE, [](Component& c) { c.FixedUpdate(); });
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
    ForEachLiveComponent(HOOK_UPDATE, [](Component& c) { c.Update(); });       // 6 update
    ForEachSystem([&](EngineSystem& s) { s.OnAfterUpdate(*this); });
    mRoutines.RunFramePhase();                                                 // 7 routines
    mTweens->Update(TweenUpdateMode::Normal, mTime.PreciseDeltaTime());               // 8 tweens
    mTweens->Update(TweenUpdateMode::RealTime, mTime.PreciseUnscaledDeltaTime());
    ForEachLiveComponent(HOOK_LATE_UPDATE, [](Component& c) { c.LateUpdate(); });  // 9 late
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
