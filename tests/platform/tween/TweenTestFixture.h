#pragma once
// A real engine on its default 1/60 s virtual clock, one object to move and a few plain values to
// tween, plus a record of callback events. Records and values are declared before the engine so
// they outlive the callbacks the engine may still run when it shuts down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/engine/Engine.h"
#include "platform/time/FrameClock.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"

namespace platform::testing {

class TweenFixture : public ::testing::Test {
protected:
    std::vector<std::string> events;
    float value = 0.0f;
    float other = 0.0f;

    Engine engine;
    TweenManager& tweens = engine.Tweens();
    Scene& scene = engine.MainScene();
    GameObject& box = scene.CreateObject("Box");
    Transform& boxTransform = box.GetTransform();

    // A tween of `value` that ends when the box is destroyed.
    TweenHandle TweenValue(float end, float duration) {
        return tweens.To(box.Watch(), &value, end, duration);
    }
    TweenHandle TweenOther(float end, float duration) {
        return tweens.To(box.Watch(), &other, end, duration);
    }
    // A callback that writes `name` into the event record.
    std::function<void()> Note(std::string name) {
        return [this, name = std::move(name)] { events.push_back(name); };
    }
    void SetFrameTime(double seconds) { static_cast<VirtualClock&>(engine.Clock()).SetFrameTime(seconds); }
    double Now() const { return engine.GetTime().GameTime(); }
};

// Degrees between two orientations.
inline float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b);
}

}  // namespace platform::testing
