#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// Writes "<object>.<moment>" for the moments the frame calls.
class Noting : public Component {
public:
    explicit Noting(std::vector<std::string>& log) : mLog(log) {}
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }

protected:
    void Note(const char* moment) { mLog.push_back(GetGameObject().Name() + "." + moment); }
    std::vector<std::string>& mLog;
};

// Switches another object on in its Start.
class SwitchOnInStart : public Noting {
public:
    SwitchOnInStart(std::vector<std::string>& log, GameObject*& target) : Noting(log), mTarget(target) {}
    void Start() override {
        Noting::Start();
        mTarget->SetActive(true);
    }

private:
    GameObject*& mTarget;
};

class OnlyLate : public Component {
public:
    void LateUpdate() override {}
};
class OnlyLateBelow : public OnlyLate {};
class HiddenUpdate : public Component {
    void Update() override {}
};
class NoHooks : public Component {};

class StartQueueTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    Engine engine;
    Scene& scene = engine.MainScene();
};

TEST_F(StartQueueTest, HooksAreThoseTheClassOverrides) {
    EXPECT_EQ(HooksOf<NoHooks>(), 0u);
    EXPECT_EQ(HooksOf<OnlyLate>(), static_cast<unsigned>(HOOK_LATE_UPDATE));
    EXPECT_EQ(HooksOf<OnlyLateBelow>(), static_cast<unsigned>(HOOK_LATE_UPDATE));
    EXPECT_EQ(HooksOf<Noting>(), static_cast<unsigned>(HOOK_UPDATE));
    // An override the test cannot see through still counts, so it is never missed.
    EXPECT_EQ(HooksOf<HiddenUpdate>(), static_cast<unsigned>(HOOK_UPDATE));
}

// An object switched on by another's Start: a component made after the one starting is looked at later
// in the same pass and starts in that frame; one made before it was passed over and starts next frame.
TEST_F(StartQueueTest, ComponentSwitchedOnByAStartStartsAsIfAllWaitingWereLookedAtInCreationOrder) {
    struct Case {
        const char* name;
        bool targetMadeFirst;
        std::vector<std::string> firstFrame;
    };
    const std::vector<Case> cases = {
        {"made after the switch", false, {"switch.Start", "target.Start", "switch.Update", "target.Update"}},
        {"made before the switch", true, {"switch.Start", "switch.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local;
        Scene& s = local.MainScene();
        std::vector<std::string> notes;
        GameObject* target = nullptr;
        auto makeTarget = [&] {
            target = &s.CreateObject("target");
            target->SetActive(false);
            target->AddComponent<Noting>(notes);
        };
        if (c.targetMadeFirst) makeTarget();
        s.CreateObject("switch").AddComponent<SwitchOnInStart>(notes, target);
        if (!c.targetMadeFirst) makeTarget();
        local.Frame(0.01);
        EXPECT_EQ(notes, c.firstFrame);
        notes.clear();
        local.Frame(0.01);
        // Updates run in creation order.
        const std::vector<std::string> startsNow = {"target.Start", "target.Update", "switch.Update"};
        const std::vector<std::string> runsOn = {"switch.Update", "target.Update"};
        EXPECT_EQ(notes, c.targetMadeFirst ? startsNow : runsOn);
    }
}

TEST_F(StartQueueTest, ComponentOnAnObjectKeptOffStartsOnlyOnceTheObjectIsOn) {
    GameObject& pooled = scene.CreateObject("pooled");
    pooled.SetActive(false);
    pooled.AddComponent<Noting>(log);
    engine.StepFrames(3);
    EXPECT_TRUE(log.empty());
    // Switched on and off again between frames: not started, and not forgotten either.
    pooled.SetActive(true);
    pooled.SetActive(false);
    engine.Step();
    EXPECT_TRUE(log.empty());
    pooled.SetActive(true);
    engine.Step();
    pooled.SetActive(false);
    pooled.SetActive(true);
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"pooled.Start", "pooled.Update", "pooled.Update"}));
}

TEST_F(StartQueueTest, DisabledComponentStartsWhenEnabled) {
    Noting& noting = scene.CreateObject("o").AddComponent<Noting>(log);
    noting.SetEnabled(false);
    engine.StepFrames(2);
    EXPECT_TRUE(log.empty());
    noting.SetEnabled(true);
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"o.Start", "o.Update"}));
}

TEST_F(StartQueueTest, ComponentDestroyedBeforeItsStartNeverStarts) {
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Noting>(log);
    scene.Destroy(o);
    engine.StepFrames(2);
    GameObject& kept = scene.CreateObject("kept");
    kept.AddComponent<Noting>(log);
    scene.DestroyImmediate(kept);
    engine.StepFrames(2);
    EXPECT_TRUE(log.empty());
}

}  // namespace
