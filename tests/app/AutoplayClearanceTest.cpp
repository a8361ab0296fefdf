// The room the bot keeps between the doll and a laser beam or saw blade, measured on the doll as she
// passes it. A money line lies just outside the hazard's reach over her bare width: a bot that kept
// no room beyond her width would take it and brush past the hazard; the bot leaves it and passes wide.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/GameHost.h"
#include "app/HostFactory.h"
#include "levels/LevelPlayability.h"

using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

constexpr float HAZARD_Z = 15.0f;

// Under the sanitizers a level plays some forty times slower: the blade alone there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

// A hazard on a level of its own, with a money line running past it just outside the hazard's
// footprint widened by her own half width: 0.005 m from her bare reach of it.
struct HazardCase {
    const char* type;
    float x;
    float halfWidth;  // the footprint across the track: a blade's thickness, a beam between its posts
    float MoneyX() const {
        const float bare = halfWidth + LevelPlayability::DOLL_HALF_WIDTH + 0.005f;
        return x > 0.0f ? x - bare : x + bare;
    }
    std::string Level() const {
        return std::string(R"({"name": "Hazard beside the money",
  "ground": [{"position": [0, 0, 30.0], "length": 30.0, "width": 5.0}],
  "dollStart": {"position": [0, 0, 0]},
  "finish": {"isSkillDoorActive": false},
  "collectibleMoneys": [{"position": [)") +
               std::to_string(MoneyX()) + R"(, 0.6, 9], "count": 8, "spacing": 1.5}],
  "obstacles": [{"type": ")" +
               type + R"(", "position": [)" + std::to_string(x) + R"(, 0, 15]}]})";
    }
};

// The game's host, noting how near the doll's middle came to the hazard as she passed its z.
class ClearanceHost final : public app::GameHost {
public:
    ClearanceHost(std::unique_ptr<app::GameHost> game, float hazardX, float& nearest)
        : mGame(std::move(game)), mHazardX(hazardX), mNearest(nearest) {}
    std::string Name() const override { return mGame->Name(); }
    void Start(platform::Engine& engine, const app::HostContext& context) override {
        mGame->Start(engine, context);
    }
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override {
        mGame->DumpState(engine, dump);
        if (!dump.is_object() || !dump.contains("doll") || dump.value("mode", std::string()) != "InGame")
            return;
        const auto& doll = dump["doll"];
        if (!doll.contains("pelvis") || !doll.contains("position")) return;
        const float z = doll["position"][2].get<float>();
        if (!mStartZ) mStartZ = z;  // she starts at the level's z 0
        if (std::fabs(z - *mStartZ - HAZARD_Z) > 0.3f) return;
        mNearest = std::min(mNearest, std::fabs(doll["pelvis"][0].get<float>() - mHazardX));
    }
    void BetweenFrames() override { mGame->BetweenFrames(); }
    bool WantsQuit() const override { return mGame->WantsQuit(); }
    bool WantsDebugConsole() const override { return mGame->WantsDebugConsole(); }

private:
    std::unique_ptr<app::GameHost> mGame;
    float mHazardX;
    float& mNearest;
    std::optional<float> mStartZ;
};

TEST(AutoplayClearance, TheDollPassesLasersAndSawsWithRoomBeyondHerWidth) {
    const char* source = std::getenv("DOLLCLUB_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::vector<HazardCase> cases = {{"Saw", 1.4f, 0.1f}, {"Laser", -1.5f, 2.7f}};
    for (const HazardCase& c : cases) {
        if (SANITIZED && &c != &cases.front()) break;
        SCOPED_TRACE(c.type);
        TempFolder content, data;
        std::filesystem::copy(
            std::filesystem::path(source) / "content", content.Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::ofstream(content.Path() / "levels" / "level01.json") << c.Level();
        const std::string config = data.File(
            "remote-config.json", R"({"UniqueLevelsOrderV11": "1", "RecurringLevelsOrderV11": "1"})");

        float nearest = std::numeric_limits<float>::max();
        const auto run = RunProgram(
            {"--headless", "--autoplay", "--levels", "1", "--frames", "20000", "--seed", "3", "--data-dir",
             data.Path().string(), "--remote-config", config, "--content-dir", content.Path().string()},
            [&](const app::AppOptions& options) {
                return std::make_unique<ClearanceHost>(app::CreateHost(options), c.x, nearest);
            });
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_LT(nearest, std::numeric_limits<float>::max()) << "she never passed the hazard";
        const float bare = c.halfWidth + LevelPlayability::DOLL_HALF_WIDTH;
        EXPECT_GE(nearest - bare, 0.05f) << "her middle passed " << nearest << " m from the hazard's middle";
    }
}

}  // namespace
