#include "platform/scene/GameObject.h"

#include "platform/scene/Component.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name) : mScene(&scene), mName(std::move(name)), mTransform(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::GetEngine() const { return mScene->GetEngine(); }

void GameObject::RefreshActiveFlags() {
    const Transform* parent = mTransform.Parent();
    mActiveInHierarchy = mActiveSelf && (!parent || parent->GetGameObject().mActiveInHierarchy);
    for (Transform* child : mTransform.Children()) child->GetGameObject().RefreshActiveFlags();
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    const bool was = mActiveInHierarchy;
    mActiveSelf = active;
    // Every flag of the subtree is right before any component hears of the change.
    RefreshActiveFlags();
    if (was != mActiveInHierarchy) PropagateActivation(mActiveInHierarchy);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    RefreshActiveFlags();
    if (mActiveInHierarchy != wasActiveInHierarchy) PropagateActivation(mActiveInHierarchy);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Components may switch objects on or off from their moments: walk a copy of the children.
    // Objects that are off themselves keep their state: their subtree was and stays hidden.
    const bool constructing = mScene->Constructing();
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        Component& c = *mComponents[i];
        if (nowActive) {
            if (!c.mAwoken && constructing) continue;  // its Awake runs when the copy is complete
            c.RunAwake();
            c.RunEnable();
        } else {
            c.RunDisable();
            c.StopAllRoutines();  // routines never go on behind a switched-off object
        }
    }
    const std::vector<Transform*> children = mTransform.Children();
    for (Transform* child : children) {
        GameObject& o = child->GetGameObject();
        if (o.mActiveSelf && o.ActiveInHierarchy() == nowActive) o.PropagateActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned hooks) {
    component->mGameObject = this;
    component->mHooks = hooks;
    Component& ref = *component;
    mComponents.push_back(std::move(component));
    GetEngine().RegisterComponent(ref);
    if (mScene->Constructing()) {
        mScene->QueueAwake(ref);
    } else if (ActiveInHierarchy()) {
        ref.RunAwake();
        ref.RunEnable();
    }
}

Component* GameObject::FirstComponentOfKind(unsigned kind) const {
    for (const auto& c : mComponents)
        if (c->LookupKinds() & kind) return c.get();
    return nullptr;
}

}  // namespace platform
