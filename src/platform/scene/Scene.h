#pragma once
// A loaded scene: the owner of its scene objects.
//
// Objects are created with CreateObject (empty) or Instantiate (from a registered template).
// Destroy is deferred to the end of the frame; DestroyImmediate is for unloading and tests.
// Scene-wide look-ups walk the root objects in order, depth-first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return mName; }
    Engine& GetEngine() const { return *mEngine; }

    // A new empty object under `parent` (nullptr = scene root), at zero local placement.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // A copy of a registered template, placed at a world position and rotation under `parent`.
    // Awake of every component in the copy runs after the whole copy is built. Returns nullptr
    // (and logs) for an unknown template.
    GameObject* Instantiate(const std::string& templateName, const Vector3& position = Vector3::Zero(),
                            const Quaternion& rotation = Quaternion::Identity(), Transform* parent = nullptr);
    // The same, keeping the template's own local placement under `parent`.
    GameObject* Instantiate(const std::string& templateName, Transform* parent);

    // Marks the object and its subtree for destruction at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);

    const std::vector<GameObject*>& Roots() const { return mRoots; }
    // First object with the name anywhere in the scene (active or not), or nullptr.
    GameObject* Find(const std::string& name) const;
    // Active objects carrying the tag.
    std::vector<GameObject*> FindObjectsWithTag(const std::string& tag) const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : mRoots)
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* root : mRoots)
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    std::size_t ObjectCount() const { return mObjects.size(); }
    // Goes up whenever the world pose of an object in the scene may have changed: while it stays the
    // same, whatever was read from the scene's placements still holds.
    std::uint64_t PlacementChanges() const { return mPlacementChanges; }
    // The same, counting only objects whose placement is watched (Transform::WatchPlacement).
    std::uint64_t WatchedPlacementChanges() const { return mWatchedPlacementChanges; }
    // Hands over the watched transforms whose world pose changed since the last call, each once, in
    // the order they first changed (`into` is replaced): what watches them need look at no other.
    void TakeMovedWatched(std::vector<Transform*>& into);
    // Goes up whenever an object of the scene is given another parent: while it stays the same,
    // what was worked out from who is below whom still holds.
    std::uint64_t ParentChanges() const { return mParentChanges; }

    // Frees what was destroyed this frame (called by the Engine at the end of the frame).
    void FlushDestroyed();

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    void RegisterComponent(Component& component);
    // Template building defers Awake until the whole copy exists.
    void BeginConstruction() { ++mConstructionDepth; }
    void EndConstruction();
    bool Constructing() const { return mConstructionDepth > 0; }
    void QueueAwake(Component& component);
    int RootIndexOf(const GameObject& object) const;
    void SetRootIndex(GameObject& object, int index);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void MarkDestroyed(GameObject& object);
    void FreeSubtree(GameObject& object);

    Engine* mEngine;
    std::string mName;
    // Before the objects: their transforms leave it as they are freed.
    std::vector<Transform*> mMovedWatched;
    std::vector<std::unique_ptr<GameObject>> mObjects;
    std::vector<GameObject*> mRoots;
    std::vector<GameObject*> mDestroyQueue;
    std::vector<Component*> mComponentDestroyQueue;
    int mConstructionDepth = 0;
    std::uint64_t mPlacementChanges = 0;
    std::uint64_t mWatchedPlacementChanges = 0;
    std::uint64_t mParentChanges = 0;
    std::vector<std::pair<WeakLife, Component*>> mPendingAwake;
};

}  // namespace platform
