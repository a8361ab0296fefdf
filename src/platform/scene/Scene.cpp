/*
 * Owns the objects of a scene and takes them from creation to freeing. A new object enters as a
 * root and is then parented; while a template is being built, its components wait in a pending
 * list that the outermost EndConstruction works through. Destroy disables, marks and queues, and
 * FlushDestroyed frees the queue later, while DestroyImmediate frees at once. Objects on both ways
 * end in FreeSubtree, which unlinks them from their parent or the root list, so loops that free
 * while walking those lists use copies.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name) : mEngine(&engine), mName(std::move(name)) {}

Scene::~Scene() {
    // Unloading: every remaining object is told, then freed.
    const std::vector<GameObject*> roots = mRoots;
    for (GameObject* root : roots) DestroyImmediate(*root);
}

void Scene::TakeMovedWatched(std::vector<Transform*>& into) {
    // The swap hands the list over without copying it and takes the caller's old buffer for reuse;
    // clear() then drops whatever that buffer still held.
    into.swap(mMovedWatched);
    mMovedWatched.clear();
    // The flag has to fall with the hand-over, or MarkDirty would not queue these transforms on
    // their next move.
    for (Transform* moved : into) moved->mMovedQueued = false;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    mObjects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *mObjects.back();
    // SetParent takes a parentless object out of the root list, so the object is registered there
    // first even when a parent follows.
    AddRoot(object);
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

GameObject* Scene::Instantiate(const std::string& templateName, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    // If no other construction is open, Awake and OnEnable run inside this call, so they see the
    // template's own placement and not the pose set below.
    GameObject* object = Instantiate(templateName, parent);
    if (object) object->GetTransform().SetPositionAndRotation(position, rotation);
    return object;
}

GameObject* Scene::Instantiate(const std::string& templateName, Transform* parent) {
    const TemplateRegistry::Builder* builder = mEngine->Templates().Get(templateName);
    if (!builder) {
        DebugLog::Log("No template named '" + templateName + "'; nothing was created");
        return nullptr;
    }
    // A builder may instantiate other templates: the depth then goes 1, 2, 1, 0, and queued
    // components wait until the outer copy is complete.
    BeginConstruction();
    GameObject& object = CreateObject(templateName);
    (*builder)(object);
    // Done before construction ends, so that a change of activity under the new parent does not
    // awake queued components early. Passing false keeps the local placement the builder chose.
    if (parent) object.GetTransform().SetParent(parent, false);
    EndConstruction();
    return &object;
}

void Scene::QueueAwake(Component& component) { mPendingAwake.emplace_back(component.Watch(), &component); }

void Scene::EndConstruction() {
    if (--mConstructionDepth > 0) return;
    // Awake may instantiate more, which fills and drains mPendingAwake again; the moved-out list
    // keeps this loop valid meanwhile.
    auto pending = std::move(mPendingAwake);
    mPendingAwake.clear();
    for (auto& [life, component] : pending) {
        // The life is tested first because the pointer may dangle once it has expired. Components
        // on inactive objects are dropped here and awake through PropagateActivation when their
        // object becomes active.
        if (life.expired() || !component->GetGameObject().ActiveInHierarchy()) continue;
        component->RunAwake();
        component->RunEnable();
    }
}

void Scene::RegisterComponent(Component& component) { mEngine->RegisterComponent(component); }

void Scene::AddRoot(GameObject& object) { mRoots.push_back(&object); }

void Scene::RemoveRoot(GameObject& object) {
    mRoots.erase(std::remove(mRoots.begin(), mRoots.end(), &object), mRoots.end());
}

int Scene::RootIndexOf(const GameObject& object) const {
    auto it = std::find(mRoots.begin(), mRoots.end(), &object);
    return it == mRoots.end() ? -1 : static_cast<int>(it - mRoots.begin());
}

// The index counts among the other roots, since the object is removed before clamping. With roots
// A, B, C, moving A to 2 or to 9 gives B, C, A; a negative index puts it first.
void Scene::SetRootIndex(GameObject& object, int index) {
    RemoveRoot(object);
    index = std::clamp(index, 0, static_cast<int>(mRoots.size()));
    mRoots.insert(mRoots.begin() + index, &object);
}

GameObject* Scene::Find(const std::string& name) const {
    GameObject* found = nullptr;
    for (GameObject* root : mRoots) {
        // Passing true includes inactive objects. Returning false on a match ends the walk, so the
        // first one in depth-first order wins.
        root->VisitDepthFirst(true, [&](const GameObject& o) {
            if (o.Name() == name) found = const_cast<GameObject*>(&o);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

std::vector<GameObject*> Scene::FindObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* root : mRoots)
        root->VisitDepthFirst(false, [&](const GameObject& o) {
            if (o.CompareTag(tag)) out.push_back(const_cast<GameObject*>(&o));
            return true;
        });
    return out;
}

// Marking the whole subtree makes a later Destroy on a descendant return early, so it gets no
// queue entry of its own.
void Scene::MarkDestroyed(GameObject& object) {
    object.mDestroyPending = true;
    for (auto& c : object.mComponents) c->mDestroyPending = true;
    for (Transform* child : object.GetTransform().Children()) MarkDestroyed(child->GetGameObject());
}

void Scene::Destroy(GameObject& object) {
    if (object.mDestroyPending) return;
    // Tell enabled components now that they stop; OnDestroy follows at the end of the frame.
    object.VisitDepthFirst(true, [](const GameObject& o) {
        for (auto& c : o.mComponents) c->RunDisable();
        return true;
    });
    MarkDestroyed(object);
    // Only the top object is queued; FreeSubtree reaches the descendants from it.
    mDestroyQueue.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.mDestroyPending) return;
    component.RunDisable();
    component.mDestroyPending = true;
    mComponentDestroyQueue.push_back(&component);
}

void Scene::DestroyImmediate(GameObject& object) {
    if (!object.mDestroyPending) {
        object.VisitDepthFirst(true, [](const GameObject& o) {
            for (auto& c : o.mComponents) c->RunDisable();
            return true;
        });
        MarkDestroyed(object);
    }
    // An object already passed to Destroy may be waiting here; its entry must go, or
    // FlushDestroyed would use a freed pointer.
    mDestroyQueue.erase(std::remove(mDestroyQueue.begin(), mDestroyQueue.end(), &object), mDestroyQueue.end());
    FreeSubtree(object);
}

void Scene::FreeSubtree(GameObject& object) {
    // Children first, so a parent's OnDestroy still finds its object intact.
    const std::vector<Transform*> children = object.GetTransform().Children();
    // Each call removes the child from its parent's list, hence the copy above.
    for (Transform* child : children) FreeSubtree(child->GetGameObject());

    for (auto& c : object.mComponents) {
        c->RunDisable();
        // A component that never awoke gets no OnDestroy. The life ends after that call, so
        // watchers still find the component alive during it.
        if (c->mAwoken) c->OnDestroy();
        c->mLifetime.End();
        mEngine->UnregisterComponent(*c);
    }
    object.mLifetime.End();
    mEngine->NotifyObjectDestroyed(object);

    Transform& t = object.GetTransform();
    if (t.Parent())
        t.DetachFromParent();
    else
        RemoveRoot(object);
    // Any destroy queue entries below this object are gone with it.
    mDestroyQueue.erase(std::remove(mDestroyQueue.begin(), mDestroyQueue.end(), &object), mDestroyQueue.end());
    auto it = std::find_if(mObjects.begin(), mObjects.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != mObjects.end()) {
        // Ownership moves out before the erase, so the destructor runs when mObjects no longer
        // lists the object.
        std::unique_ptr<GameObject> owned = std::move(*it);
        mObjects.erase(it);
        owned.reset();
    }
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more: loop until nothing is queued.
    while (!mComponentDestroyQueue.empty() || !mDestroyQueue.empty()) {
        auto components = std::move(mComponentDestroyQueue);
        mComponentDestroyQueue.clear();
        for (Component* c : components) {
            GameObject& owner = c->GetGameObject();
            // The owner's FreeSubtree gives this component its OnDestroy, so running it here too
            // would repeat the call.
            if (owner.mDestroyPending) continue;  // freed with its object below
            if (c->mAwoken) c->OnDestroy();
            c->mLifetime.End();
            mEngine->UnregisterComponent(*c);
            auto& list = owner.mComponents;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        if (!mDestroyQueue.empty()) {
            GameObject* object = mDestroyQueue.front();
            // Popped before freeing, because FreeSubtree edits this queue itself. One object is
            // freed per pass, so components queued by its OnDestroy are handled before the next
            // object.
            mDestroyQueue.erase(mDestroyQueue.begin());
            FreeSubtree(*object);
        }
    }
}

}  // namespace platform
