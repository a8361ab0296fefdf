// Steering a player can aim: the real doll on a track between the real rails' walls, steered by the
// steering values a finger's drag gives (HudPanel's v = pixels ÷ screen width × 50), sent at the rate
// a phone's touch screen (30, 60 a second) or a desktop mouse (144) sends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DollFixture.h"
#include "content/LevelContentBuilder.h"
#include "doll/SteeringFigures.h"
#include "levels/LevelElements.h"
#include "levels/LevelFileReader.h"
#include "levels/LevelPlayability.h"
#include "levels/LevelSlots.h"
#include "platform/assets/ContentFolder.h"
#include "platform/engine/Engine.h"

namespace {

constexpr float SCREEN_WIDTH = 1080.0f;
constexpr float TRACK_WIDTH = 5.0f;
constexpr float FRAME = 1.0f / 60.0f;

// A doll running between two rail walls built as the level builder builds them (inner faces at the
// track's edges), standing at `x` across the track with the steering accepted.
struct SteeringTrack {
    explicit SteeringTrack(float x = 0.0f) {
        using B = LevelContentBuilder;
        for (float side : {-1.0f, 1.0f}) {
            platform::GameObject& wall = f.engine.MainScene().CreateObject("Rail");
            wall.GetTransform().SetPosition(
                {side * (TRACK_WIDTH + B::WALL_THICKNESS) / 2, B::WALL_HEIGHT / 2, 25.0f});
            wall.AddComponent<platform::BoxCollider>().SetSize({B::WALL_THICKNESS, B::WALL_HEIGHT, 60.0f});
        }
        f.gameManager->StartGame();
        f.Run(1.2);
        if (x != 0.0f) {
            f.player->AlignPlayer(x, true);
            f.Run(0.6);
        }
    }

    float X() const { return f.player->Pelvis->Position().x; }

    // A finger dragging `pixels` sideways over `seconds`, sending `rate` drag events a second, the
    // frames running at 60 a second: the events that fall in a frame are handed in before it.
    void Drag(float pixels, float seconds, float rate) {
        const int events = std::max(1, static_cast<int>(std::lround(seconds * rate)));
        const float v = pixels / static_cast<float>(events) / SCREEN_WIDTH * SteeringFigures::STEERING_FACTOR;
        int sent = 0;
        double clock = 0.0;
        while (sent < events) {
            clock += FRAME;
            while (sent < events && (sent + 1) / rate <= clock + 1e-6) {
                f.player->UpdateHorizontalInput(v);
                ++sent;
            }
            f.engine.Step();
        }
    }

    DollFixture f;
};

struct RateFigures {
    float HalfScreenShare;  // of the track's width, a half-screen drag from the middle
    float QuarterScreenShare;
    float Stop;       // metres she moved on after the finger stopped
    float SideSpeed;  // m/s in the middle of a comfortable drag
};

RateFigures Measure(float rate) {
    RateFigures out{};
    {
        SteeringTrack t;
        const float from = t.X();
        t.Drag(SCREEN_WIDTH / 4, 0.5f, rate);  // a comfortable drag: half the screen a second
        const float atStop = t.X();
        t.f.Run(1.0);
        out.QuarterScreenShare = (t.X() - from) / TRACK_WIDTH;
        out.Stop = std::fabs(t.X() - atStop);
    }
    {
        SteeringTrack t;
        t.Drag(SCREEN_WIDTH / 8, 0.25f, rate);  // settled into the drag's pace
        const float x0 = t.X();
        t.Drag(SCREEN_WIDTH / 8, 0.25f, rate);
        out.SideSpeed = (t.X() - x0) / 0.25f;
    }
    {
        SteeringTrack t;
        const float from = t.X();
        t.Drag(SCREEN_WIDTH / 2, 1.0f, rate);
        const float atStop = t.X();
        t.f.Run(1.0);
        out.HalfScreenShare = (t.X() - from) / TRACK_WIDTH;
        out.Stop = std::max(out.Stop, std::fabs(t.X() - atStop));
    }
    return out;
}

}  // namespace

// A drag of a share of the screen moves her by that share of the track (half the screen: from the
// middle to the rail, which stops her a little short of half), she stops where the finger stopped,
// and she goes sideways at the speed the level checker plans with: at every drag event rate.
TEST(DollSteeringTest, ADragMovesHerItsShareOfTheTrackAndSheStopsWithTheFingerAtEveryEventRate) {
    for (const float rate : {30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(rate)) + " drag events a second");
        const RateFigures m = Measure(rate);
        const std::string at = std::to_string(static_cast<int>(rate));
        ::testing::Test::RecordProperty("half_screen_share_" + at, std::to_string(m.HalfScreenShare));
        ::testing::Test::RecordProperty("quarter_screen_share_" + at, std::to_string(m.QuarterScreenShare));
        ::testing::Test::RecordProperty("stop_metres_" + at, std::to_string(m.Stop));
        ::testing::Test::RecordProperty("side_speed_" + at, std::to_string(m.SideSpeed));
        EXPECT_NEAR(m.HalfScreenShare, 0.5f, 0.1f) << "middle to the rail";
        EXPECT_GT(m.HalfScreenShare, (TRACK_WIDTH / 2 - LevelPlayability::DOLL_HALF_WIDTH) / TRACK_WIDTH - 0.03f)
            << "all the way to the rail";
        EXPECT_NEAR(m.QuarterScreenShare, 0.25f, 0.05f);
        EXPECT_LT(m.Stop, 0.3f);
        EXPECT_NEAR(m.SideSpeed, LevelPlayability::STEER_SPEED, 0.1f * LevelPlayability::STEER_SPEED)
            << "the checker's sideways speed";
    }
}

// Every three-door row of the shipped levels: from under any door of the row before (or from her
// start), one drag of the doors' offset puts her under any door of the row, at every event rate.
TEST(DollSteeringTest, OneDragOfTheDoorsOffsetPutsHerUnderAnyDoorOfEveryShippedThreeDoorRow) {
    std::string error;
    const auto content = platform::ContentFolder::Locate({}, error);
    ASSERT_TRUE(content) << error;
    std::set<std::pair<float, float>> moves;  // (from x, to x), each checked once
    std::map<std::pair<float, float>, std::string> where;
    for (int slot = 0; slot < LevelSlots::COUNT; ++slot) {
        std::ifstream in(*content / LevelSlots::Address(slot));
        std::ostringstream text;
        text << in.rdbuf();
        const LevelFileReader::Result read = LevelFileReader::Read(text.str());
        ASSERT_TRUE(read.Level) << LevelSlots::Address(slot);
        // The doors of each row, rows in the order she meets them.
        std::map<float, std::vector<float>> rows;
        for (const PlacedElement& e : LevelElements::List(*read.Level))
            if (LevelElements::IsDoor(e.Kind)) rows[e.Z].push_back(e.X);
        std::vector<float> before{read.Level->DollStart.Position.x};
        for (const auto& [z, doors] : rows) {
            if (doors.size() == 3)
                for (float from : before)
                    for (float to : doors) {
                        moves.insert({from, to});
                        where.emplace(std::pair{from, to}, LevelSlots::Address(slot) + " z " + std::to_string(z));
                    }
            before = doors;
        }
    }
    ASSERT_FALSE(moves.empty()) << "the shipped levels have three-door rows";
    const float doorHalfWidth = 0.5f;  // a door of a three-door row is 1 m wide
    for (const float rate : {30.0f, 60.0f, 144.0f})
        for (const auto& [from, to] : moves) {
            const std::string move = where[std::pair{from, to}] + ": from x " + std::to_string(from) + " to " +
                                     std::to_string(to) + " at " + std::to_string(static_cast<int>(rate)) +
                                     " events a second";
            SCOPED_TRACE(move);
            SteeringTrack t(from);
            ASSERT_NEAR(t.X(), from, 0.05f);
            const float pixels = (to - from) / SteeringFigures::METRES_PER_SCREEN_WIDTH * SCREEN_WIDTH;
            t.Drag(pixels, std::max(0.1f, std::fabs(pixels) / SCREEN_WIDTH * 2.0f), rate);
            t.f.Run(0.6);
            EXPECT_LT(std::fabs(t.X() - to), doorHalfWidth / 2) << "she is at x " << t.X();
        }
}
