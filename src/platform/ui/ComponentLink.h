#pragma once
// A reference from one interface component to another (a button's target image, a slider's fill
// bar, a joystick's handle) that turns null by itself when the referenced component is destroyed.
//
// Not owning. Assign a component (or nullptr) in content code; Get() answers nullptr once the
// component is gone, so the toolkit never touches a freed object.
#include "platform/scene/Lifetime.h"

namespace platform {

template <typename T>
class ComponentLink {
public:
    ComponentLink() = default;
    ComponentLink(T* component) { Set(component); }  // implicit: links are assigned like pointers
    ComponentLink& operator=(T* component) {
        Set(component);
        return *this;
    }

    T* Get() const { return (mComponent && !mLife.expired()) ? mComponent : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    void Set(T* component) {
        mComponent = component;
        mLife = component ? component->Watch() : WeakLife{};
    }

    T* mComponent = nullptr;
    WeakLife mLife;
};

}  // namespace platform
