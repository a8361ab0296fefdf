/*
 * Runs the whole program in-process with headless arguments and checks its exit status, its
 * printed text and, for sound, the engine it leaves behind. Scripts and stored preferences live in
 * temporary folders that go away with the test. Printed dumps are parsed back from JSON, one to a
 * line, so a test can look at the state at chosen frames. Refused input must also leave the output
 * empty, which shows that no dump was made.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "services/SoundManager.h"

using namespace app;
using app::test_support::DumpLines;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

TEST(AppTest, DemoScriptTwiceGivesTheSameDumpsAndItsTapReachesTheButton) {
    TempFolder folder;
    // The first wait is 1.2 seconds at 60 frames a second, so the first dump falls on frame 72.
    // The drag and the key come after the tap and must not count as further clicks on the button.
    const std::string script = folder.File("play.txt",
                                           "wait 1.2\n"
                                           "dump\n"
                                           "tap 540 200\n"  // the demo's "Burst!" button
                                           "wait 0.5\n"
                                           "drag 100 900 900 1000 0.4\n"
                                           "key B\n"
                                           "dump\n");
    const auto args =
        std::vector<std::string>{"--headless", "--demo", "--script", script, "--dump", "--seed", "9"};
    // Each call builds its own App from the same arguments, so equal output means that nothing
    // carried over from the first run or varied between the two.
    const auto first = RunProgram(args);
    const auto second = RunProgram(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);

    const auto dumps = DumpLines(first.out);
    // Stops the test on a wrong count, since the checks below index the first and the third dump.
    ASSERT_EQ(dumps.size(), 3u) << "two from the script, one at the end";
    EXPECT_EQ(dumps[0]["frame"], 72) << "a dump shows the state after the frames waited";
    EXPECT_NEAR(dumps[0]["time"].get<double>(), 1.2, 1e-9);
    EXPECT_EQ(dumps[0]["host"], "demo");
    EXPECT_EQ(dumps[2]["demo"]["burstClicks"], 1) << "the scripted tap reached the button";
    EXPECT_GT(dumps[2]["demo"]["particles"].get<int>(), 0);
}

TEST(AppTest, MalformedScriptStopsBeforeRunningWithTheLineNumber) {
    TempFolder folder;
    // The fault is on the third line, behind a valid dump. If lines were run as they were read,
    // that dump would be in the output.
    const std::string script = folder.File("bad.txt", "wait 1\ndump\ntap here 5\n");
    const auto run = RunProgram({"--headless", "--script", script, "--dump"});
    EXPECT_EQ(run.status, App::EXIT_USAGE);
    EXPECT_NE(run.err.find("bad.txt:3: 'here' is not a number"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "nothing ran";

    const auto missing = RunProgram({"--headless", "--script", folder.File("absent.txt")});
    EXPECT_EQ(missing.status, App::EXIT_USAGE);
    EXPECT_NE(missing.err.find("absent.txt:0: cannot read"), std::string::npos) << missing.err;
}

TEST(AppTest, HeadlessRunLengthFollowsFramesSecondsOrTheDefault) {
    struct Case {
        std::vector<std::string> args;
        long long frames;
    };
    const Case cases[] = {
        {{"--headless", "--dump", "--frames", "5"}, 5},
        {{"--headless", "--dump", "--seconds", "0.5"}, 30},
        {{"--headless", "--dump"}, App::DEFAULT_HEADLESS_FRAMES},
    };
    for (const Case& c : cases) {
        const auto run = RunProgram(c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        // The last dump is the one made at the end of the run, so its frame number is the length
        // of the run: half a second gives 30.
        EXPECT_EQ(DumpLines(run.out).back()["frame"], c.frames);
    }
}

// Every length of time the program is given has one bound, a day of frames, and one message.
TEST(AppTest, LengthsOfTimeBeyondADayOrBelowZeroAreRefusedAlike) {
    TempFolder folder;
    const std::string day = "is longer than a day (at most 86400 seconds, 5184000 frames)";
    struct Case {
        std::vector<std::string> options;
        std::string scriptLine;  // when not empty: run this script
        std::string says;
    };
    // The message quotes the number as it was typed. That matters for 99999999999999999999, too
    // big for a 64-bit integer, and 1e400, too big for a double: both must be called longer than a
    // day, not unreadable or infinite. The values 86400.01 and 5184001 lie just past the limit.
    const Case cases[] = {
        {{"--time", "40000000", "--screenshot", "x.png"}, "", "'40000000' " + day},
        {{"--seconds", "86400.01"}, "", "'86400.01' " + day},
        {{"--frames", "5184001"}, "", "'5184001' " + day},
        {{"--frames", "99999999999999999999"}, "", "'99999999999999999999' " + day},
        {{"--seconds", "1e400"}, "", "'1e400' " + day},
        {{"--time", "nan"}, "", "'nan' is not a finite number"},
        {{"--seconds", "-inf"}, "", "'-inf' is not a finite number"},
        {{"--time", "-2"}, "", "'-2' cannot be negative"},
        {{"--frames", "-1"}, "", "'-1' cannot be negative"},
        {{}, "frames 2147483647", "'2147483647' " + day},
        {{}, "wait 86401", "'86401' " + day},
        {{}, "drag 1 2 3 4 1e9", "'1e9' " + day},
        {{}, "swipe 1 2 3 4 90000", "'90000' " + day},
        {{}, "wait inf", "'inf' is not a finite number"},
        {{}, "swipe 1 2 3 4 -0.5", "'-0.5' cannot be negative"},
        {{}, "frames -7", "'-7' cannot be negative"},
    };
    for (const Case& c : cases) {
        // A case has either options or a script line. The script starts with a valid dump, so the
        // bad line is the second, and empty output shows that the dump was not run.
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        if (!c.scriptLine.empty())
            args.insert(args.end(), {"--script", folder.File("s.txt", "dump\n" + c.scriptLine + "\n")});
        // Reading the second option is within range because every case without a script line lists
        // at least an option and its value.
        SCOPED_TRACE(c.scriptLine.empty() ? c.options.front() + " " + c.options[1] : c.scriptLine);
        const auto run = RunProgram(args);
        EXPECT_EQ(run.status, App::EXIT_USAGE);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        if (!c.scriptLine.empty()) {
            EXPECT_NE(run.err.find("s.txt:2: "), std::string::npos) << run.err;
        }
        EXPECT_EQ(run.out, "") << "nothing ran";
    }
}

// Where sound is only recorded the game's cues need their lengths, never their samples: neither
// start-up nor playing them synthesizes anything.
TEST(AppTest, HeadlessGameRecordsItsSoundsWithoutSynthesizingThem) {
    const auto run = RunProgram({"--headless", "--seconds", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The App is kept in the result together with its engine, so this reference holds only as long
    // as the result does.
    platform::Engine& engine = *run.app->GetEngine();
    auto* sound = engine.FindObjectOfType<SoundManager>();
    ASSERT_NE(sound, nullptr);
    // The last enumerator serves as the count: the loop plays the values from 0 up to the one
    // before it. The two loops below do the same for their own kinds of sound.
    for (int i = 0; i < static_cast<int>(ClickSounds::MAX); ++i)
        sound->PlayClickSound(static_cast<ClickSounds>(i));
    for (int i = 0; i < static_cast<int>(GameStateSounds::MAX); ++i)
        sound->PlayGameStateSound(static_cast<GameStateSounds>(i));
    for (int i = 0; i < static_cast<int>(PlayerInteractionSounds::MAX); ++i)
        sound->PlayPlayerInteractionSound(static_cast<PlayerInteractionSounds>(i));

    // Gathers the clips of all three kinds in one list, so the count and the checks on each clip
    // cover them together.
    std::vector<platform::AudioClipPtr> clips(sound->ClickAudioClips.begin(), sound->ClickAudioClips.end());
    clips.insert(clips.end(), sound->GameStateAudioClips.begin(), sound->GameStateAudioClips.end());
    clips.insert(clips.end(), sound->PlayerInteractionAudioClips.begin(),
                 sound->PlayerInteractionAudioClips.end());
    const auto* recording = platform::AudioSystem::Get(engine).Recording();
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->Played().size(), clips.size()) << "every cue was played (and recorded)";
    // Checked after the playing, so a clip that was synthesized on its first play would be caught
    // as well as one made at start-up.
    for (const platform::AudioClipPtr& clip : clips) {
        EXPECT_FALSE(clip->IsSynthesized()) << clip->Name();
        EXPECT_GT(clip->Length(), 0.0f) << clip->Name();
    }
}

TEST(AppTest, HelpAndVersionPrintAndStop) {
    // The help text is only searched for one option, so it can grow freely, while the version must
    // be the whole output. The unknown option is refused by the parser before an App is made.
    const auto help = RunProgram({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
    const auto version = RunProgram({"--version"});
    EXPECT_EQ(version.out, std::string(AppOptions::Version()) + "\n");
    EXPECT_EQ(RunProgram({"--frobnicate"}).status, App::EXIT_USAGE);
}

TEST(AppTest, PrefsCommandReadsAndWritesTheStoreInTheDataFolder) {
    TempFolder folder;
    const std::string dir = folder.Path().string();
    // Each command is a separate App, so the value can reach the second one only through the data
    // folder. Reading a key that was not set ends with status 1.
    EXPECT_EQ(RunProgram({"prefs", "--data-dir", dir, "set", "SoundState", "1"}).status, 0);
    const auto get = RunProgram({"prefs", "--data-dir", dir, "get", "SoundState"});
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out, "1\n");
    EXPECT_EQ(RunProgram({"prefs", "--data-dir", dir, "get", "Missing"}).status, 1);
}

}  // namespace
