/*
 * Builds box objects, compares vectors and logs trigger events in a form tests can compare as
 * plain text. Objects come back by reference, so a test can add a body or other components to
 * them.
 */
#pragma once
// Small scene builders and recorders shared by the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/engine/Engine.h"

namespace platform::testing {

// Writes "<own object>:enter:<other object's tag>" and ":exit:" lines for every trigger event.
class TriggerRecorder : public Component {
public:
    // The vector is held by reference and must outlive the component. Recorders given the same
    // vector write into one sequence, which lets a test check the order between objects.
    explicit TriggerRecorder(std::vector<std::string>& log) : mLog(log) {}
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider& other) {
        mLog.push_back(GetGameObject().Name() + ":" + what + ":" + other.GetGameObject().Tag());
    }
    std::vector<std::string>& mLog;
};

// The position is the box's centre and the size its full extent. No Rigidbody is added, so the box
// is static until the caller adds one.
inline GameObject& MakeBox(Scene& scene, const std::string& name, const Vector3& position,
                           const Vector3& size, bool trigger = false) {
    GameObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return o;
}

// The tolerance applies to each axis separately, not to the distance between the points.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace platform::testing
