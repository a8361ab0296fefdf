#pragma once
// A scene object: name, tag, active flag, one Transform and a list of components.
//
// Ownership: the Scene owns every GameObject; a GameObject owns its components. Create objects
// with Scene::CreateObject or Scene::Instantiate, never with new. Destroy with Scene::Destroy:
// the object stays usable until the end of the frame, then its components are told
// (OnDisable, OnDestroy) and it is freed together with its children.
//
// Look-ups search components by type with dynamic_cast. "InChildren" searches start at this
// object and walk the subtree depth-first (pre-order, children in sibling order); by default only
// objects active in the hierarchy are searched, includeInactive searches all.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/ComponentHooks.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"

namespace platform {

class Component;
class Scene;
class Engine;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return mTag == tag; }
    int Layer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }

    bool ActiveSelf() const { return mActiveSelf; }
    // Active itself and every ancestor active (kept up to date on every change; cheap to ask).
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    // Switching off hides the whole subtree: components below get OnDisable, and OnEnable when
    // the subtree becomes active again.
    void SetActive(bool active);

    Transform& GetTransform() { return mTransform; }
    const Transform& GetTransform() const { return mTransform; }
    Scene& GetScene() const { return *mScene; }
    Engine& GetEngine() const;
    WeakLife Watch() const { return mLifetime.Watch(); }
    // True from Scene::Destroy until the object is freed.
    bool IsDestroyed() const { return mDestroyPending; }

    // Adds a component built from the arguments. Its Awake runs at once (or, while a template is
    // being built, when the template is complete), provided the object is active in the hierarchy.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), HooksOf<T>());
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // The first component of the kind (Component::AddLookupKind), as T: the one GetComponent<T>
    // finds, when the bit stands for T.
    template <typename T>
    T* GetComponentOfKind(unsigned kind) const {
        return static_cast<T*>(FirstComponentOfKind(kind));
    }
    Component* FirstComponentOfKind(unsigned kind) const;

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&found](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;  // keep walking until found
        });
        return found;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDepthFirst(includeInactive, [&out](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }

    // This object first, then each ancestor.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &mTransform; t; t = t->Parent())
            if (T* c = t->GetGameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

    // Walks this object and its subtree depth-first; the visitor returns false to stop.
    // Inactive objects (and their subtrees) are skipped unless includeInactive.
    template <typename Visitor>
    bool VisitDepthFirst(bool includeInactive, Visitor&& visit) const {
        if (!includeInactive && !ActiveInHierarchy()) return true;
        if (!visit(*this)) return false;
        for (Transform* child : mTransform.Children())
            if (!child->GetGameObject().VisitDepthFirst(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    // `hooks`: the per-frame moments the component's class implements (ComponentHooks.h).
    void Attach(std::unique_ptr<Component> component, unsigned hooks);
    // Runs the enable / disable moments after the hierarchy's activity changed.
    void PropagateActivation(bool nowActive);
    void OnParentChanged(bool wasActiveInHierarchy);
    // Recomputes the cached flag of this object and its subtree from the active-self flags.
    void RefreshActiveFlags();

    Scene* mScene;
    std::string mName;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mDestroyPending = false;
    Transform mTransform;
    std::vector<std::unique_ptr<Component>> mComponents;
    Lifetime mLifetime;
};

}  // namespace platform
