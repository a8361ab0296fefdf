/*
 * Keeps one registry per scene of the navigation surfaces, the agents and the crowds that link
 * them, on a root object found by name. After each engine update it ticks the agents, then moves
 * the crowds, then lets crowd agents take their new places. The lists and the agents hold raw
 * pointers to each other, so the remove methods and the destructor must clear both sides.
 */
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationCrowd.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

// A root with the right name but without the component is passed over, and a new host is made.
NavigationWorld& NavigationWorld::For(Scene& scene) {
    for (GameObject* root : scene.Roots())
        if (root->Name() == HOST_OBJECT_NAME)
            if (auto* world = root->GetComponent<NavigationWorld>()) return *world;
    NavigationWorld& world = scene.CreateObject(HOST_OBJECT_NAME).AddComponent<NavigationWorld>();
    world.RegisterWithEngine();
    return world;
}

// Surfaces and agents can outlive the world, so their pointers back to it are cleared. Agents also
// drop their surface, since no RemoveSurface would reach them any more.
NavigationWorld::~NavigationWorld() {
    if (mEngine) mEngine->RemoveSystem(*this);
    for (NavMeshSurface* s : mSurfaces) s->mWorld = nullptr;
    for (NavMeshAgent* a : mAgents) {
        a->mWorld = nullptr;
        a->mSurface = nullptr;
        a->mInCrowd = false;
    }
}

void NavigationWorld::Awake() {
    RegisterWithEngine();
}

void NavigationWorld::RegisterWithEngine() {
    // Both For and Awake call this; whichever comes second does nothing, so the system is added
    // once.
    if (mEngine) return;
    mEngine = &GetEngine();
    mEngine->AddSystem(*this);
}

void NavigationWorld::AddSurface(NavMeshSurface& surface) {
    if (!HasSurface(&surface)) mSurfaces.push_back(&surface);
}

void NavigationWorld::RemoveSurface(NavMeshSurface& surface) {
    std::erase(mSurfaces, &surface);
    // The crowd must go with its surface: FindCrowd compares addresses, and a later surface at the
    // same address would otherwise be given the old crowd.
    std::erase_if(mCrowds, [&](const std::unique_ptr<NavigationCrowd>& c) { return c->Surface() == &surface; });
    for (NavMeshAgent* a : mAgents)
        if (a->mSurface == &surface) {
            a->mSurface = nullptr;
            a->mInCrowd = false;
        }
}

bool NavigationWorld::HasSurface(const NavMeshSurface* surface) const {
    return std::find(mSurfaces.begin(), mSurfaces.end(), surface) != mSurfaces.end();
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    // An agent listed twice would be ticked twice a frame.
    if (std::find(mAgents.begin(), mAgents.end(), &agent) == mAgents.end()) mAgents.push_back(&agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    // Crowd members hold raw agent pointers that Update reads, so the agent has to leave before it
    // goes away.
    LeaveCrowds(agent);
    std::erase(mAgents, &agent);
}

NavigationCrowd* NavigationWorld::FindCrowd(const NavMeshSurface& surface) const {
    for (const auto& crowd : mCrowds)
        if (crowd->Surface() == &surface) return crowd.get();
    return nullptr;
}

NavigationCrowd& NavigationWorld::CrowdFor(NavMeshSurface& surface) {
    if (NavigationCrowd* crowd = FindCrowd(surface)) return *crowd;
    // The crowd is held by pointer, so the returned reference stays valid when more crowds are
    // added.
    return *mCrowds.emplace_back(std::make_unique<NavigationCrowd>(surface));
}

void NavigationWorld::LeaveCrowds(NavMeshAgent& agent) {
    // Asks every crowd, not just that of the agent's present surface, so it also works after the
    // surface changed; Leave ignores agents it does not know.
    for (const auto& crowd : mCrowds) crowd->Leave(agent);
    agent.mInCrowd = false;
}

std::optional<NavigationWorld::SurfacePoint> NavigationWorld::FindNearest(const Vector3& point) const {
    std::optional<SurfacePoint> best;
    float bestDistance = 0.0f;
    for (NavMeshSurface* s : mSurfaces) {
        const std::optional<Vector3> p = s->SamplePosition(point);
        if (!p) continue;
        const float d = (*p - point).SqrMagnitude();
        // Squared distances are enough for comparing: candidates 1 and 2 units away give 1 and 4.
        // On a tie the surface added first wins.
        if (!best || d < bestDistance) {
            best = SurfacePoint{s, *p};
            bestDistance = d;
        }
    }
    return best;
}

void NavigationWorld::OnAfterUpdate(Engine& engine) {
    const float dt = engine.GetTime().DeltaTime();
    // Agents may be switched off or destroyed by what another agent's move sets off.
    mTickList = mAgents;
    // Compares the pointer without following it, so it may be asked about a destroyed agent.
    // Agents added during the loop wait for the next frame.
    auto stillHere = [this](NavMeshAgent* agent) {
        return std::find(mAgents.begin(), mAgents.end(), agent) != mAgents.end();
    };
    for (NavMeshAgent* agent : mTickList)
        if (stillHere(agent)) agent->Tick(dt);
    // Asked after the ticks, because they can place agents and so create the first crowd.
    if (mCrowds.empty()) return;
    for (const auto& crowd : mCrowds) crowd->Update(dt);
    // Runs once all crowds have moved, so each agent reads this frame's position. Membership is
    // checked again because an earlier agent's step may have changed it.
    for (NavMeshAgent* agent : mTickList)
        if (stillHere(agent) && agent->InCrowd()) agent->FollowCrowd(dt);
}

}  // namespace platform
