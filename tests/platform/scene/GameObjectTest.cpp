/*
 * Checks the life of objects and components on a real engine: the order of the lifecycle calls,
 * activity inherited from parents, deferred destruction, searches through the tree, templates and
 * scene unloading. A Recorder writes each call as "object.Moment" into a log held by the fixture,
 * and tests clear that log just before the part they want to look at. A component added to an
 * active object is awoken and enabled at once, while Start and the updates wait for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

// Records every moment the engine calls, with the object's name.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& log) : mLog(log) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Reads the object's name even from OnDisable and OnDestroy, so the object has to be intact
    // when the engine makes those calls.
    void Note(const char* moment) { mLog.push_back(GetGameObject().Name() + "." + moment); }
    std::vector<std::string>& mLog;
};

class Marker : public Component {};
class OtherMarker : public Component {};

class GameObjectTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine: components write to it as they go
    Engine engine;
    Scene& scene = engine.MainScene();

    // Counts entries since the last clear, whatever stands between them; tests that care about
    // order compare the whole log.
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

TEST_F(GameObjectTest, MomentsRunInTheirOrderAcrossAFrame) {
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Recorder>(log);
    EXPECT_EQ(log, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
    log.clear();
    engine.Frame(0.02);  // exactly one fixed step
    EXPECT_EQ(log, (std::vector<std::string>{"o.Start", "o.FixedUpdate", "o.Update", "o.LateUpdate"}));
}

TEST_F(GameObjectTest, ComponentMadeDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* log;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            GetScene().CreateObject("late").AddComponent<Recorder>(*log);
        }
    };
    // The pointer is set after the component was added, which is in time because Update first runs
    // inside a frame.
    scene.CreateObject("spawner").AddComponent<Spawner>().log = &log;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Count("late.Update"), 0);
    EXPECT_EQ(Count("late.Start"), 0);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Count("late.Start"), 1);
    EXPECT_EQ(Count("late.Update"), 1);
}

TEST_F(GameObjectTest, DeactivatingAParentHidesTheSubtree) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    GameObject& offChild = scene.CreateObject("off", &parent.GetTransform());
    offChild.SetActive(false);
    child.AddComponent<Recorder>(log);
    offChild.AddComponent<Recorder>(log);
    EXPECT_EQ(Count("off.Awake"), 0) << "an inactive object is not awoken yet";
    log.clear();

    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The other child leaves no entry: it has not been enabled so far, so there is nothing to
    // disable.
    EXPECT_EQ(log, (std::vector<std::string>{"child.OnDisable"}));
    engine.StepFrames(2);
    EXPECT_EQ(Count("child.Update"), 0);

    log.clear();
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"child.OnEnable"}));
    EXPECT_FALSE(offChild.ActiveInHierarchy()) << "its own flag keeps it off";

    // Now its own flag and its parent's are both on for the first time, so the Awake held back
    // since the component was added comes here, together with OnEnable.
    offChild.SetActive(true);
    EXPECT_EQ(Count("off.Awake"), 1);
    EXPECT_EQ(Count("off.OnEnable"), 1);
}

TEST_F(GameObjectTest, DisabledComponentSkipsUpdates) {
    GameObject& o = scene.CreateObject("o");
    Recorder& r = o.AddComponent<Recorder>(log);
    // Gets Start out of the way, so that the cleared log holds only what the enabled flag brings
    // about.
    engine.Step();
    log.clear();
    r.SetEnabled(false);
    engine.StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"o.OnDisable"}));
    r.SetEnabled(true);
    engine.Step();
    EXPECT_EQ(Count("o.OnEnable"), 1);
    EXPECT_EQ(Count("o.Update"), 1);
}

TEST_F(GameObjectTest, DestroyWaitsForTheEndOfTheFrame) {
    struct Destroyer : Component {
        GameObject* target = nullptr;
        bool stillThereAfterDestroy = false;
        void Update() override {
            if (!target) return;
            GetScene().Destroy(*target);
            // Destroy only marks the object, so its name can still be read in the same Update;
            // deleting it at once would leave this line with a dangling pointer.
            stillThereAfterDestroy = target->Name() == "victim" && target->IsDestroyed();
            // The victim is deleted when this frame ends, so the pointer must be dropped now;
            // later updates find null and return.
            target = nullptr;
        }
    };
    GameObject& victim = scene.CreateObject("victim");
    victim.AddComponent<Recorder>(log);
    scene.CreateObject("victimChild", &victim.GetTransform()).AddComponent<Recorder>(log);
    // Expires when the object is freed, so the test can ask about the victim without touching a
    // reference that may dangle.
    WeakLife life = victim.Watch();
    engine.Step();
    auto& destroyer = scene.CreateObject("destroyer").AddComponent<Destroyer>();
    destroyer.target = &victim;
    log.clear();
    engine.Step();  // destroyer starts
    engine.Step();  // destroys
    EXPECT_TRUE(destroyer.stillThereAfterDestroy);
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(Count("victim.OnDestroy"), 1);
    EXPECT_EQ(Count("victimChild.OnDestroy"), 1);
    EXPECT_EQ(scene.Find("victim"), nullptr);
    EXPECT_EQ(scene.Find("victimChild"), nullptr);
}

TEST_F(GameObjectTest, ChildrenLookupIsDepthFirstInSiblingOrder) {
    // root(1) -> a(2) -> a1(3) ; root -> b(4, inactive) -> b1(5) ; root -> c(6)
    GameObject& root = scene.CreateObject("root");
    GameObject& a = scene.CreateObject("a", &root.GetTransform());
    GameObject& a1 = scene.CreateObject("a1", &a.GetTransform());
    GameObject& b = scene.CreateObject("b", &root.GetTransform());
    GameObject& b1 = scene.CreateObject("b1", &b.GetTransform());
    GameObject& c = scene.CreateObject("c", &root.GetTransform());
    // Added out of tree order, so a search that followed the order of adding would give a
    // different list from the one expected.
    for (GameObject* o : {&a1, &b1, &c, &a}) o->AddComponent<Marker>();
    b.SetActive(false);

    auto names = [](const std::vector<Marker*>& ms) {
        std::vector<std::string> out;
        for (Marker* m : ms) out.push_back(m->GetGameObject().Name());
        return out;
    };
    // b1 is missing though its own flag is on, because its parent b is off; passing true brings it
    // back in its place before c.
    EXPECT_EQ(names(root.GetComponentsInChildren<Marker>()), (std::vector<std::string>{"a", "a1", "c"}));
    EXPECT_EQ(names(root.GetComponentsInChildren<Marker>(true)), (std::vector<std::string>{"a", "a1", "b1", "c"}));
    EXPECT_EQ(&root.GetComponentInChildren<Marker>()->GetGameObject(), &a);
    EXPECT_EQ(b.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(&b.GetComponentInChildren<Marker>(true)->GetGameObject(), &b1);
    EXPECT_EQ(root.GetComponentInChildren<OtherMarker>(true), nullptr);
    // The upward search begins with the object itself, so a1 finds its own marker and not the one
    // on a.
    EXPECT_EQ(&a1.GetComponentInParent<Marker>()->GetGameObject(), &a1);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 3u);
}

TEST_F(GameObjectTest, TemplateCopiesAwakeAfterTheyAreComplete) {
    struct NeedsSibling : Component {
        bool sawSibling = false;
        void Awake() override { sawSibling = GetGameObject().GetComponentInChildren<Marker>() != nullptr; }
    };
    engine.Templates().Register("Door", [](GameObject& root) {
        // Added before the Frame child exists, so its Awake can see the marker only if it is held
        // back until the whole builder has run.
        root.AddComponent<NeedsSibling>();
        GameObject& frame = root.GetScene().CreateObject("Frame", &root.GetTransform());
        frame.GetTransform().SetLocalPosition({0, 2, 0});
        frame.AddComponent<Marker>();
    });
    GameObject& anchor = scene.CreateObject("anchor");
    anchor.GetTransform().SetPosition({5, 0, 0});
    GameObject* door = scene.Instantiate("Door", {5, 0, 3}, Quaternion::Euler(0, 90, 0), &anchor.GetTransform());
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(door->GetTransform().Parent(), &anchor.GetTransform());
    EXPECT_NEAR(door->GetTransform().Position().z, 3.0f, 1e-5f);
    // The door stands at y = 0 and turns only about y, so the frame's local height of 2 is also
    // its world height.
    EXPECT_NEAR(door->GetTransform().Find("Frame")->Position().y, 2.0f, 1e-5f);

    DebugLogCapture capture;
    EXPECT_EQ(scene.Instantiate("NoSuchTemplate"), nullptr);
    EXPECT_TRUE(capture.Contains("NoSuchTemplate"));
}

TEST_F(GameObjectTest, UnloadingASceneTellsItsComponents) {
    Scene& other = engine.CreateScene("other");
    other.CreateObject("x").AddComponent<Recorder>(log);
    // Takes effect without a step, so both calls are in the log on return, and the reference to
    // the scene must not be used after this line.
    engine.UnloadScene("other");
    EXPECT_EQ(Count("x.OnDisable"), 1);
    EXPECT_EQ(Count("x.OnDestroy"), 1);
    EXPECT_EQ(engine.GetScene("other"), nullptr);
}

}  // namespace
