#pragma once
// The navigation of one scene: its surfaces and the agents walking on them.
//
// NavigationWorld::For(scene) returns the scene's world, creating it on first use on a root
// object named "NavigationWorld" and registering it with the engine; surfaces and agents call it
// themselves when enabled. Do not destroy or switch off that object.
//
// Agents move once per frame, after every component's Update (the engine's OnAfterUpdate), by
// that frame's game time: plain agents in the order they were enabled, then each surface's crowd
// of avoiding agents together (NavigationCrowd, one per surface, made when first needed and
// dropped with its surface); their positions are written to their objects then.
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/engine/EngineSystem.h"

namespace platform {

class Scene;
class NavMeshSurface;
class NavMeshAgent;
class NavigationCrowd;

class NavigationWorld : public Component, public EngineSystem {
public:
    static constexpr const char* HOST_OBJECT_NAME = "NavigationWorld";

    static NavigationWorld& For(Scene& scene);

    ~NavigationWorld() override;

    struct SurfacePoint {
        NavMeshSurface* Surface;
        Vector3 Point;
    };
    // The nearest point on any enabled surface within the surfaces' search reach of `point`.
    std::optional<SurfacePoint> FindNearest(const Vector3& point) const;
    // The crowd of the surface's avoiding agents, or nullptr while it has none.
    NavigationCrowd* FindCrowd(const NavMeshSurface& surface) const;

    void Awake() override;
    void OnAfterUpdate(Engine& engine) override;

private:
    friend class NavMeshSurface;
    friend class NavMeshAgent;

    void RegisterWithEngine();
    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    bool HasSurface(const NavMeshSurface* surface) const;
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    NavigationCrowd& CrowdFor(NavMeshSurface& surface);
    void LeaveCrowds(NavMeshAgent& agent);

    std::vector<NavMeshSurface*> mSurfaces;
    std::vector<NavMeshAgent*> mAgents;
    std::vector<NavMeshAgent*> mTickList;
    std::vector<std::unique_ptr<NavigationCrowd>> mCrowds;
    Engine* mEngine = nullptr;
};

}  // namespace platform
