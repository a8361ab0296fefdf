#pragma once
// ValueTween<T>: a tween of a float, Vector2, Vector3 or Color from a start to an end value.
//
// The start is the target's value when the tween starts (read after the delay, on its first
// move) unless From gave one; From values are applied at once, so the target shows its start
// state from the moment the tween is made. Subclasses say how the value is read and written.
#include <cmath>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tweener.h"

namespace platform {

// Rounding to whole numbers, per kind of value (snapping).
template <typename T>
struct ValueMath;

template <>
struct ValueMath<float> {
    static float Round(float v) { return std::round(v); }
};
template <>
struct ValueMath<Vector2> {
    static Vector2 Round(const Vector2& v) { return {std::round(v.x), std::round(v.y)}; }
};
template <>
struct ValueMath<Vector3> {
    static Vector3 Round(const Vector3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};
template <>
struct ValueMath<Color> {
    static Color Round(const Color& c) {
        return {std::round(c.r), std::round(c.g), std::round(c.b), std::round(c.a)};
    }
};

template <typename T>
class ValueTween : public Tweener {
public:
    ValueTween(TweenManager& manager, const T& end, double duration)
        : Tweener(manager, duration), mEndGiven(end) {}

    // Plays from `value` (applied at once) to the end value.
    void From(const T& value) {
        mOrigin = Origin::GivenValue;
        mFromValue = value;
        if (!TargetGone()) WriteSnapped(value);
    }
    // Jumps to the end value at once and plays back to the value the target has now.
    void FromCurrent() {
        if (TargetGone()) return;
        const T current = Read();
        mFromValue = Relative() ? current + mEndGiven : mEndGiven;
        mSwappedEnd = current;
        mOrigin = Origin::SwappedWithEnd;
        WriteSnapped(mFromValue);
    }

    const T& StartValue() const { return mStart; }
    const T& EndValue() const { return mEnd; }

protected:
    virtual T Read() const = 0;
    virtual void Write(const T& value) = 0;
    // Lets a rotation choose the shorter way once its start is known.
    virtual T ResolveEnd(const T& /*start*/, const T& end) const { return end; }
    // What `loop` earlier loops add for Incremental loops.
    virtual T LoopOffset(double loop) const { return mChange * static_cast<float>(loop); }

    void CaptureStart() override {
        switch (mOrigin) {
            case Origin::Current:
                mStart = Read();
                mEnd = Relative() ? mStart + mEndGiven : mEndGiven;
                break;
            case Origin::GivenValue:
                mStart = mFromValue;
                mEnd = Relative() ? mStart + mEndGiven : mEndGiven;
                break;
            case Origin::SwappedWithEnd:
                mStart = mFromValue;
                mEnd = mSwappedEnd;
                break;
        }
        mEnd = ResolveEnd(mStart, mEnd);
        mChange = mEnd - mStart;
    }

    void Apply(float progress, double loop) override { WriteSnapped(ValueAt(progress, loop)); }

    T ValueAt(float progress, double loop) const {
        T value = mStart + mChange * progress;
        if (loop > 0.0) value = value + LoopOffset(loop);
        return value;
    }
    void WriteSnapped(T value) {
        if (Snapping()) value = ValueMath<T>::Round(value);
        Write(value);
    }

    T mStart{};
    T mEnd{};
    T mChange{};

private:
    enum class Origin { Current, GivenValue, SwappedWithEnd };
    T mEndGiven;
    T mFromValue{};
    T mSwappedEnd{};
    Origin mOrigin = Origin::Current;
};

}  // namespace platform
