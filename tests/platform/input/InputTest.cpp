/*
 * Drives input the way a platform layer would: Push calls only queue events, and the input phase
 * of the next engine frame handles them. Down and up flags last for that one frame, while the held
 * state stays until the release. Bad events are logged and refused when pushed, so they never
 * reach the queue. An observer can watch the events as the input phase takes them, each before its
 * effect shows. The second part checks the table of key names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

class InputTest : public ::testing::Test {
protected:
    // Declared before input, which is looked up through the engine and needs it built.
    Engine engine;
    Input& input = Input::Get(engine);
};

TEST_F(InputTest, PressAndReleaseAreReportedForTheOneFrameThatHandledThem) {
    input.PushPointerDown({100, 200});
    EXPECT_FALSE(input.GetPointerDown());  // queued until the next frame's input phase
    engine.StepFrames(1);
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointer());
    EXPECT_EQ(input.PointerPosition(), (Vector2{100, 200}));
    engine.StepFrames(1);
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointer());

    input.PushPointerMove({150, 250});
    input.PushPointerUp({160, 260});
    // Move and release are handled in the same frame, in the order pushed, so the position ends at
    // the release point.
    engine.StepFrames(1);
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
    EXPECT_EQ(input.PointerPosition(), (Vector2{160, 260}));
    engine.StepFrames(1);
    EXPECT_FALSE(input.GetPointerUp());
}

TEST_F(InputTest, TapWithinOneFrameReportsBothDownAndUp) {
    input.PushPointerDown({10, 10});
    input.PushPointerUp({10, 10});
    engine.StepFrames(1);
    // Down, up and held are separate states: a press and release in one frame sets both flags and
    // leaves nothing held, so a quick tap is not lost.
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
}

TEST_F(InputTest, KeyDownLastsOneFrameAndARepeatedDownIsNotANewPress) {
    input.PushKeyDown(Key::B);
    engine.StepFrames(1);
    EXPECT_TRUE(input.GetKeyDown(Key::B));
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    // The key is already held, so a second down changes nothing: GetKey stays true and GetKeyDown
    // is false.
    input.PushKeyDown(Key::B);  // still held
    engine.StepFrames(1);
    EXPECT_FALSE(input.GetKeyDown(Key::B));
    EXPECT_TRUE(input.GetKey(Key::B));
    input.PushKeyUp(Key::B);
    engine.StepFrames(1);
    EXPECT_TRUE(input.GetKeyUp(Key::B));
    EXPECT_FALSE(input.GetKey(Key::B));
    engine.StepFrames(1);
    EXPECT_FALSE(input.GetKeyUp(Key::B));
    EXPECT_FALSE(input.AnyKeyDown());
}

TEST_F(InputTest, TextOfAFrameIsCollectedAndBadInputIsLoggedAndDropped) {
    DebugLogCapture capture;
    input.PushText("Jo");
    // The bytes FF and FE never occur in valid UTF-8.
    input.PushText("\xff\xfe");
    input.PushPointerDown({NAN, 3});
    // The cast makes a key value that no named key has, as a faulty caller might.
    input.PushKeyDown(static_cast<Key>(9999));
    input.PushText("e");
    // Only "Jo" and "e" were queued; the three bad events between them were dropped at once, so
    // the text joins up as "Joe".
    EXPECT_EQ(input.PendingEvents(), 2u);
    engine.StepFrames(1);
    EXPECT_EQ(input.TextThisFrame(), "Joe");
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_TRUE(capture.Contains("not valid UTF-8"));
    EXPECT_TRUE(capture.Contains("not a finite number"));
    EXPECT_TRUE(capture.Contains("unknown key code 9999"));
    engine.StepFrames(1);
    // The text belongs to one frame and is emptied for the next, even when nothing new arrives.
    EXPECT_EQ(input.TextThisFrame(), "");
}

TEST_F(InputTest, TheObserverSeesWhatTheInputPhaseHandledInOrderAndNotWhatWasDropped) {
    std::vector<std::string> seen;
    input.SetObserver([&](const Input::QueuedEvent& e) {
        // Writes kind, x and text with spaces between. A pointer event has no text and so ends in
        // a space, and the text event shows x as 0.
        seen.push_back(std::to_string(static_cast<int>(e.kind)) + " " + std::to_string(e.point.x) + " " + e.text);
        // What the observer sees has not been handled yet: the press shows from its own frame on.
        if (e.kind == Input::EventKind::PointerDown) {
            EXPECT_FALSE(input.GetPointer());
        }
    });
    input.PushPointerDown({10, 20});
    input.PushPointerMove({std::nanf(""), 0});  // dropped when pushed
    input.PushText("ok");
    input.PushPointerUp({30, 40});
    EXPECT_TRUE(seen.empty()) << "pushing is not handling";
    engine.StepFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"0 10.000000 ", "5 0.000000 ok", "2 30.000000 "}));
    // An empty function takes the observer away; the key press below is handled without adding a
    // fourth entry.
    input.SetObserver({});
    input.PushKeyDown(Key::B);
    engine.StepFrames(1);
    EXPECT_EQ(seen.size(), 3u) << "an empty observer is removed";
}

TEST(KeyTest, NamesReadBackAsTheirKeysWithoutRegardToCase) {
    // Every key must survive the trip to its name and back, so two keys sharing a name would fail
    // here.
    for (int i = 0; i < KEY_COUNT; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    struct Case {
        const char* name;
        std::optional<Key> key;
    };
    // Besides case, this covers a second name ("Return" for Enter) and a digit by its character.
    // Empty and unknown names give no key instead of a default one.
    for (const Case& c : {Case{"b", Key::B}, Case{"7", Key::Digit7}, Case{"escape", Key::Escape},
                          Case{"Return", Key::Enter}, Case{"f12", Key::F12}, Case{"", std::nullopt},
                          Case{"Jump", std::nullopt}, Case{"F13", std::nullopt}})
        EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
}

}  // namespace
