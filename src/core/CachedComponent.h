#pragma once
// One cached component look-up: the first Get runs the look-up and keeps the result; later calls
// return it without searching, until that component is destroyed (then the next Get searches again).
// A look-up that found nothing is not cached, so a component added later is still found.
//
// T must be a platform::Component (its lifetime is watched). Holds no ownership.
#include "platform/scene/Lifetime.h"

template <typename T>
class CachedComponent {
public:
    template <typename Lookup>
    T* Get(Lookup&& lookup) {
        if (mComponent && !mLife.expired()) return mComponent;
        mComponent = lookup();
        mLife = mComponent ? mComponent->Watch() : platform::WeakLife{};
        return mComponent;
    }

private:
    T* mComponent = nullptr;
    platform::WeakLife mLife;
};
