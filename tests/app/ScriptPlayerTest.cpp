/*
 * Drives a ScriptPlayer by hand against a real Engine and compares the actions it sends, and the
 * frames they fall in, with a written list. Play parses a text, and Run calls Advance before each
 * Step, so what the player does in one Advance belongs to the frame that Step then makes. Recorder
 * stands in for real input and turns each action into a line such as "4 up 50,100", frame number
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/ScriptPlayer.h"
#include "platform/engine/Engine.h"

using namespace app;

namespace {

// Writes down every action with the frame it happened in.
class Recorder final : public ScriptActions {
public:
    explicit Recorder(platform::Engine& engine) : mEngine(engine) {}
    std::vector<std::string> log;

    void PointerDown(platform::Vector2 p) override { Note("down", p); }
    void PointerMove(platform::Vector2 p) override { Note("move", p); }
    void PointerUp(platform::Vector2 p) override { Note("up", p); }
    bool HoldJoystick(platform::Vector2 a) override {
        // Noted even when it answers false, so the log shows that the player tried.
        Note("stick", a);
        return hasJoystick;
    }
    void ReleaseJoystick() override { Note("stick-off"); }
    bool KeyDown(const std::string& k) override {
        Note("keydown " + k);
        return true;
    }
    void KeyUp(const std::string& k) override { Note("keyup " + k); }
    void Text(const std::string& t) override { Note("text " + t); }
    void Dump() override { Note("dump"); }
    void Screenshot(const std::string& f) override { Note("shot " + f); }
    bool hasJoystick = true;

private:
    // The frame the action goes into: the player acts between frames, before the coming one.
    void Note(const std::string& what) {
        log.push_back(std::to_string(mEngine.GetTime().FrameCount() + 1) + " " + what);
    }
    void Note(const std::string& what, platform::Vector2 p) {
        // Rounds to whole pixels, so a position such as 179.99998 is logged as 180.
        Note(what + " " + std::to_string(static_cast<int>(std::lround(p.x))) + "," +
             std::to_string(static_cast<int>(std::lround(p.y))));
    }
    platform::Engine& mEngine;
};

class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayerTest() {
        engine.Screen().Width = 540;  // half the reference: script pixels are halved
        engine.Screen().Height = 960;
    }
    // Plays the script for `frames` frames and answers the log.
    std::vector<std::string> Play(const std::string& text, int frames) {
        ScriptError error;
        auto parsed = Script::Parse(text, error);
        EXPECT_TRUE(parsed) << error.Message;
        script = *parsed;
        player = std::make_unique<ScriptPlayer>(script, recorder);
        Run(frames);
        return recorder.log;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Advance has to come first: after the last Step, actions due before the next frame
            // have not been sent yet.
            player->Advance(engine);
            engine.Step();
        }
    }
    platform::Engine engine;
    // Keeps a reference to engine, so engine must be declared above it.
    Recorder recorder{engine};
    Script script;
    std::unique_ptr<ScriptPlayer> player;
};

TEST_F(ScriptPlayerTest, CommandsWithoutTimeShareAFrameAndWaitsHoldTheRestBack) {
    // At 60 frames a second, 0.05 s is 3 frames: pressed before frame 1, released before frame 4,
    // and two frames later the dump falls in frame 6.
    const auto log = Play("press 100 200\nmove 50% 50%\nwait 0.05\nrelease 100 200\nframes 2\ndump\n", 10);
    EXPECT_EQ(log, (std::vector<std::string>{"1 down 50,100", "1 move 270,480", "4 up 50,100", "6 dump"}));
    EXPECT_TRUE(player->Finished());
}

TEST_F(ScriptPlayerTest, TapAndKeyLastOneFrame) {
    const auto log = Play("tap 540 960\nkey Space\ntext hi\n", 5);
    EXPECT_EQ(log, (std::vector<std::string>{"1 down 270,480", "2 up 270,480", "2 keydown Space",
                                             "3 keyup Space", "3 text hi"}));
}

TEST_F(ScriptPlayerTest, DragMovesEvenlyEveryFrameAndReleasesAtTheEnd) {
    // The 0.05 s make 3 moves of 1080 / 3 = 360 script pixels, which are 180 on this half-size
    // screen. The release shares frame 4 with the last move.
    const auto log = Play("drag 0 0 1080 0 0.05\ndump\n", 6);
    EXPECT_EQ(log, (std::vector<std::string>{"1 down 0,0", "2 move 180,0", "3 move 360,0", "4 move 540,0",
                                             "4 up 540,0", "4 dump"}));
}

TEST_F(ScriptPlayerTest, FinishesOnlyAfterTheLastWait) {
    // Press before frame 1, release before frame 2, then 60 frames of waiting: 61 frames in all.
    Play("tap 1 1\nwait 1\n", 60);
    // After 60 frames one frame of waiting is left, so this Advance must not finish the script;
    // the next one, after frame 61, must.
    player->Advance(engine);
    EXPECT_FALSE(player->Finished());
    engine.Step();
    player->Advance(engine);
    EXPECT_TRUE(player->Finished());
    EXPECT_EQ(engine.GetTime().FrameCount(), script.FrameLength());
}

TEST_F(ScriptPlayerTest, MissingJoystickIsLoggedAndTheScriptGoesOn) {
    recorder.hasJoystick = false;
    // 0.02 s is 1.2 frames and counts as one, so the release comes in frame 2.
    const auto log = Play("joystick 1 0\nwait 0.02\njoystick release\nscreenshot a.png\n", 3);
    EXPECT_EQ(log, (std::vector<std::string>{"1 stick 1,0", "2 stick-off", "2 shot a.png"}));
}

}  // namespace
