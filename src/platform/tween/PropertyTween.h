#pragma once
// PropertyTween<T>: a value tween that reads and writes through a getter and a setter, for any
// value the engine has no shortcut for (a colour, an alpha, a fill amount, a camera field).
// Give it a target (TweenHandle::SetTarget or the TweenManager::To overloads that take one) so
// it stops before the getter or setter could reach a destroyed object.
#include <functional>
#include <utility>

#include "platform/tween/ValueTween.h"

namespace platform {

template <typename T>
class PropertyTween final : public ValueTween<T> {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    PropertyTween(TweenManager& manager, Getter getter, Setter setter, const T& end, double duration)
        : ValueTween<T>(manager, end, duration), mGetter(std::move(getter)), mSetter(std::move(setter)) {}

protected:
    T Read() const override { return mGetter ? mGetter() : T{}; }
    void Write(const T& value) override {
        if (mSetter) mSetter(value);
    }

private:
    Getter mGetter;
    Setter mSetter;
};

}  // namespace platform
