#pragma once
// The enabled components of one kind in an engine, in the order they were enabled.
//
// An engine service (engine.GetOrAddService<ComponentRegistry<Camera>>()) that cameras, renderers
// and particle effects keep up to date themselves in OnEnable / OnDisable, so the front end and
// Camera::Main find them without walking the whole scene every frame. Entries are only pointers:
// a component removes itself before it is freed (OnDisable always runs before OnDestroy).
#include <algorithm>
#include <vector>

namespace platform {

template <typename T>
class ComponentRegistry {
public:
    void Add(T& item) {
        if (std::find(mItems.begin(), mItems.end(), &item) == mItems.end()) mItems.push_back(&item);
    }
    void Remove(T& item) { std::erase(mItems, &item); }
    const std::vector<T*>& Items() const { return mItems; }

private:
    std::vector<T*> mItems;
};

}  // namespace platform
