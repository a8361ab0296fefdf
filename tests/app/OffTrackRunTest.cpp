// Every run ends, whatever the finger does: hostile drags over the shipped levels keep her between the
// rails until the result page; a level with a gap drops her, and the run fails with the failure page
// saying so; a level whose file cannot be read sends a started run back to the menu with a notice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "levels/LevelElements.h"
#include "levels/LevelFileReader.h"
#include "levels/LevelManager.h"
#include "levels/LevelSlots.h"
#include "panels/FailReasonCard.h"
#include "platform/assets/ContentFolder.h"

using app::test_support::DumpLines;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

constexpr float WIDTH = 1080.0f;  // the run's screen is the reference screen
constexpr float FINGER_Y = 500.0f;
constexpr double FRAME = 1.0 / 60.0;
constexpr double PLAY_FROM = 2.4;     // the swipe that starts the run is over
constexpr double SETS_OFF = 3.2;      // she starts running a second after the start
constexpr double SCRIPT_END = 62.0;   // past the finish of the longest level played here
constexpr float RUN_SPEED = 4.0f;

// What the finger does in one frame: `moves` pointer positions (x), pressed before the first and
// released after the last when asked.
struct FingerFrame {
    bool down = false;
    std::vector<float> moves;
    bool up = false;
};
using Pattern = std::function<FingerFrame(double time, int frame)>;

// A finger zig-zagging ±amplitude around the middle, turning every `halfPeriod` seconds, sending
// `rate` events a second (several in one frame when faster than the frames).
Pattern ZigZag(float amplitude, double halfPeriod, double rate) {
    return [=](double t, int frame) {
        FingerFrame f;
        f.down = frame == 0;
        for (double e = std::ceil((t - FRAME) * rate); e / rate <= t; ++e) {
            if (e / rate <= t - FRAME) continue;
            const double phase = std::fmod(e / rate / halfPeriod, 2.0);
            const double triangle = phase < 1.0 ? phase : 2.0 - phase;
            f.moves.push_back(WIDTH / 2 + amplitude * static_cast<float>(2.0 * triangle - 1.0));
        }
        return f;
    };
}

Pattern HeldAt(float x) {
    return [=](double, int frame) {
        FingerFrame f;
        f.down = frame == 0;
        if (f.down) f.moves.push_back(x);
        return f;
    };
}

// Across the whole screen in one event, back and forth every `period` seconds.
Pattern Flicks(double period) {
    return [=](double t, int frame) {
        FingerFrame f;
        const int every = static_cast<int>(std::lround(period / FRAME));
        if (frame % every != 0) return f;
        const bool right = (frame / every) % 2 == 0;
        f.down = f.up = true;
        f.moves = {right ? 0.0f : WIDTH, right ? WIDTH : 0.0f};
        (void)t;
        return f;
    };
}

// Wild drags from just before she reaches each door row until just after: while the row slides her
// under its door.
Pattern DragsDuringSlides(std::vector<float> rowTimes) {
    return [rowTimes](double t, int frame) {
        FingerFrame f;
        for (float at : rowTimes) {
            if (t < at - 0.15 || t > at + 0.25) continue;
            f.down = t - FRAME < at - 0.15;
            f.moves.push_back(frame % 2 == 0 ? 0.0f : WIDTH);
            f.up = t + FRAME > at + 0.25;
        }
        return f;
    };
}

std::string Script(const Pattern& pattern) {
    std::ostringstream out;
    out << "wait 2\nswipe 540 900 540 1500\nwait " << PLAY_FROM - 2.0 << "\n";
    bool down = false;
    float last = WIDTH / 2;
    int frame = 0;
    for (double t = PLAY_FROM; t < SCRIPT_END; t += FRAME, ++frame) {
        const FingerFrame f = pattern(t, frame);
        for (std::size_t i = 0; i < f.moves.size(); ++i) {
            last = f.moves[i];
            if (i == 0 && f.down && !down) {
                out << "pointer down " << last << " " << FINGER_Y << "\n";
                down = true;
            } else if (down) {
                out << "pointer move " << last << " " << FINGER_Y << "\n";
            }
        }
        if (f.up && down) {
            out << "pointer up " << last << " " << FINGER_Y << "\n";
            down = false;
        }
        out << "frame " << FRAME << "\n";
        if (frame % 30 == 0) out << "dump\n";
    }
    out << "dump\n";
    return out.str();
}

LevelDataPtr ShippedLevel(int identifier) {
    std::string error;
    const auto content = platform::ContentFolder::Locate({}, error);
    if (!content) return nullptr;
    std::ifstream in(*content / LevelSlots::Address(identifier - 1));
    std::ostringstream text;
    text << in.rdbuf();
    return LevelFileReader::Read(text.str()).Level;
}

std::vector<nlohmann::json> PlayLevel(const TempFolder& folder, int level, const std::string& script,
                                      std::vector<std::string> extra = {}) {
    const auto seeded = RunProgram({"prefs", "--data-dir", folder.Path().string(), "set-string", "PlayerData",
                                    R"({"Name":"","LevelNumber":)" + std::to_string(level) +
                                        R"(,"CoinCount":0,"SelectedPlayerId":0})"});
    EXPECT_EQ(seeded.status, 0) << seeded.err;
    std::vector<std::string> args{"--headless", "--size",   "1080x1920", "--data-dir", folder.Path().string(),
                                  "--script",   folder.File("run.txt", script)};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto run = RunProgram(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return DumpLines(run.out);
}

bool Shows(const nlohmann::json& dump, const std::string& label) {
    for (const auto& shown : dump["ui"]["labels"])
        if (shown == label) return true;
    return false;
}

}  // namespace

TEST(OffTrackRun, HostileDragsKeepHerBetweenTheRailsAndEveryRunEndsOnTheResultPage) {
    const std::vector<int> levels = SANITIZED ? std::vector<int>{4} : std::vector<int>{4, 6, 9, 11};
    for (const int identifier : levels) {
        const LevelDataPtr level = ShippedLevel(identifier);
        ASSERT_TRUE(level) << identifier;
        std::vector<float> rowTimes;
        for (const PlacedElement& e : LevelElements::List(*level))
            if (LevelElements::IsDoor(e.Kind) && (rowTimes.empty() || std::fabs(rowTimes.back() - e.Z) > 0.5f))
                rowTimes.push_back(e.Z);
        for (float& z : rowTimes) z = static_cast<float>(SETS_OFF) + (z - level->DollStart.Position.z) / RUN_SPEED;
        const struct {
            const char* name;
            Pattern pattern;
        } patterns[] = {
            {"zig-zag 60 px every 0.4 s", ZigZag(60, 0.4, 60)},
            {"zig-zag 140 px every 0.9 s", ZigZag(140, 0.9, 60)},
            {"zig-zag 80 px every 0.3 s, 144 events a second", ZigZag(80, 0.3, 144)},
            {"zig-zag 300 px every 0.2 s, 30 events a second", ZigZag(300, 0.2, 30)},
            {"finger held at the left edge", HeldAt(2)},
            {"finger held at the right edge", HeldAt(WIDTH - 2)},
            {"flicks across the whole screen", Flicks(0.7)},
            {"drags while each row slides her", DragsDuringSlides(rowTimes)},
        };
        for (const auto& p : patterns) {
            SCOPED_TRACE("level " + std::to_string(identifier) + ", " + p.name);
            TempFolder folder;
            const auto dumps = PlayLevel(folder, identifier, Script(p.pattern));
            ASSERT_FALSE(dumps.empty());
            ASSERT_EQ(dumps.front()["levelIdentifier"], identifier);
            const float trackEnd = level->TrackEndZ();
            for (const auto& dump : dumps) {
                if (!dump.contains("doll") || dump["doll"]["run"] != "running") continue;
                const auto& pelvis = dump["doll"]["pelvis"];
                const float x = pelvis[0], y = pelvis[1], z = pelvis[2];
                if (z > trackEnd) continue;  // on to the finish platform
                EXPECT_LT(std::fabs(x), 2.5f) << "between the rails at z " << z << ", t " << dump["time"];
                EXPECT_GT(y, 0.3f) << "on the ground at z " << z << ", t " << dump["time"];
            }
            const auto& end = dumps.back();
            ASSERT_EQ(end["result"]["shown"], true) << "the run ended: " << end["doll"].dump();
            if (end["result"]["page"] == "success") {
                EXPECT_EQ(end["doll"]["run"], "finished");
            }
            EXPECT_FALSE(Shows(end, FailReasonCard::OFF_TRACK_REASON)) << "she never left the track";
        }
    }
}

// Level 1 without its middle piece of ground: she runs off the edge, falls, and the run fails as one
// that lost every part does, with the page saying why and TRY AGAIN taking her back to the menu.
TEST(OffTrackRun, ALevelWithAGapDropsHerAndTheFailurePageSaysSheFellOff) {
    TempFolder folder;
    const char* source = std::getenv("DOLLCLUB_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "ctest sets DOLLCLUB_SOURCE_DIR";
    const auto content = folder.Path() / "content";
    std::filesystem::copy(std::filesystem::path(source) / "content", content,
                          std::filesystem::copy_options::recursive);
    auto level = nlohmann::json::parse(std::ifstream(content / "levels" / "level01.json"));
    auto& ground = level["ground"];
    ASSERT_GE(ground.size(), 3u);
    ground.erase(ground.begin() + 1);  // the track stops at z 25 and goes on at z 55
    std::ofstream(content / "levels" / "level01.json") << level.dump();

    const auto dumps = PlayLevel(folder, 1, "wait 2\nswipe 540 900 540 1500\nwait 11\ndump\nwait 2\ndump\n",
                                 {"--content-dir", content.string()});
    ASSERT_EQ(dumps.size(), 2u);
    const auto& fell = dumps[0];
    EXPECT_EQ(fell["doll"]["run"], "failed") << fell["doll"].dump();
    EXPECT_LT(fell["doll"]["pelvis"][1].get<float>(), 0.0f) << "she fell into the gap";
    EXPECT_EQ(fell["doll"]["hp"], 10) << "with every part on: it is the fall that failed the run";
    EXPECT_EQ(fell["result"]["shown"], true);
    EXPECT_EQ(fell["result"]["page"], "failure");
    EXPECT_EQ(fell["currentLevelPassed"], false);
    EXPECT_TRUE(Shows(fell, FailReasonCard::OFF_TRACK_REASON)) << fell["ui"]["labels"].dump();
    EXPECT_TRUE(Shows(fell, FailReasonCard::OFF_TRACK_HINT));
    EXPECT_TRUE(Shows(fell, "TRY AGAIN"));
    EXPECT_LT(dumps[1]["doll"]["pelvis"][1].get<float>(), 0.0f) << "held where she failed";
    EXPECT_GT(dumps[1]["doll"]["pelvis"][1].get<float>(), -5.0f) << "not falling for ever";
}

// A level file that cannot be read leaves its slot without a doll: a run started there goes back to
// the menu when she would have set off, and the player is told.
TEST(OffTrackRun, ARunStartedOnALevelWithoutContentGoesBackToTheMenuWithANotice) {
    TempFolder folder;
    const char* source = std::getenv("DOLLCLUB_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "ctest sets DOLLCLUB_SOURCE_DIR";
    const auto content = folder.Path() / "content";
    std::filesystem::copy(std::filesystem::path(source) / "content", content,
                          std::filesystem::copy_options::recursive);
    std::ofstream(content / "levels" / "level01.json") << R"({"ground": 5)";

    const auto dumps = PlayLevel(folder, 1, "wait 2\nswipe 540 900 540 1500\nwait 0.5\ndump\nwait 1\ndump\nwait 5\ndump\n",
                                 {"--content-dir", content.string()});
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["panels"], (nlohmann::json{"Hud"})) << "the run started";
    const auto& back = dumps[1];
    EXPECT_EQ(back["levelSlots"][0], "failed");
    EXPECT_TRUE(Shows(back, LevelManager::LEVEL_NOT_READY_MESSAGE)) << back["ui"]["labels"].dump();
    const auto& later = dumps[2];
    EXPECT_EQ(later["panels"], (nlohmann::json{"MainMenu"}));
    EXPECT_EQ(later["mode"], "InGame");
    EXPECT_EQ(later["money"], 0);
}
