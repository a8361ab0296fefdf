// Pictures of the gate rows from the run camera, written to gate-shots/ in the test's working
// folder (the build's tests folder) to be looked at, and checked for what must show: the frame,
// the property each door gives (colour, picture, garment) and the signs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "AppTestSupport.h"
#include "app/GameHost.h"
#include "render/PngFile.h"
#include "content/DollBuilder.h"
#include "content/DollLayout.h"
#include "content/LevelContentBuilder.h"
#include "content/LevelLookupsBuilder.h"
#include "core/GameManager.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "levels/LevelPrefab.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Scene.h"

using namespace app;

namespace {

constexpr const char* SCENE = "GateShot";
// Red is 183 here against 102 in the body-resizer shot's colour, so plain sky lies outside that
// shot's tolerance of 40 and does not count as the gate.
constexpr platform::Color SKY{0.72f, 0.85f, 0.98f, 1};

// A level built by the game's content builder from `level`, its gates initialised as a level
// set-up does, the doll at its start, and the camera where the run camera stands behind her.
class GateShotHost final : public GameHost {
public:
    // The level is held by shared pointer because Build passes it on as a LevelDataPtr, and
    // because Build runs from the scene builder, after the constructor's argument is gone.
    explicit GateShotHost(LevelData level) : mLevel(std::make_shared<LevelData>(std::move(level))) {}

    std::string Name() const override { return "gate-shot"; }
    void Start(platform::Engine& engine, const HostContext&) override {
        DollBuilder::RegisterTemplate(engine.Templates(), DollLayout::Default());
        // The builder has to be registered under SCENE before the load below asks for that name.
        // It keeps `this`, so the host must live until the scene has been built.
        engine.RegisterSceneBuilder(SCENE, [this](platform::Scene& scene) { Build(scene); });
        engine.LoadSceneAdditiveAsync(SCENE);
    }
    void DumpState(platform::Engine&, nlohmann::ordered_json&) override {}

private:
    void Build(platform::Scene& scene) {
        using namespace platform;
        GameObject& sun = scene.CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({48, -35, 0});
        sun.AddComponent<Light>().LightColor = Color{1.0f, 0.97f, 0.93f};
        GameObject& managers = scene.CreateObject("GameManager");
        auto& gameManager = managers.AddComponent<GameManager>();
        // Added after the game manager's start-up: only their data is used here.
        auto& levels = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        LevelLookupsBuilder::Fill(levels);
        gameManager.LevelManager = &levels;
        gameManager.PlayerManager = &scene.CreateObject("PlayerManager").AddComponent<PlayerManager>();
        GameObject& slot = scene.CreateObject("Slot");
        LevelPrefab& prefab = LevelContentBuilder::Build(scene, slot.GetTransform(), mLevel);
        // Initialize comes after the lookups are filled and both managers are set, since the game
        // manager is all it is given to reach them by.
        prefab.Initialize(gameManager);
        GameObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag(Camera::MAIN_CAMERA_TAG);
        // The camera is 3.1 m up and 4.3 m behind the doll's start, so a row at z 5 is 9.3 m ahead
        // of it. The foot of that row lies about 18 degrees below the horizontal, some 8 degrees
        // above the centre of a view tilted down by 26, which keeps the doors in the picture.
        camera.GetTransform().SetPosition(mLevel->DollStart.Position + Vector3{0, 3.1f, -4.3f});
        camera.GetTransform().SetEulerAngles({26, 0, 0});
        auto& cam = camera.AddComponent<Camera>();
        cam.FieldOfView = 60;
        cam.BackgroundColor = SKY;
    }

    LevelDataPtr mLevel;
};

// A track with the doll at z 0 and the gate row 5 m ahead of her.
LevelData Track() {
    LevelData level;
    level.Ground.push_back({{{0, 0, 30}, {}}, 40.0f, 5.0f});
    level.DollStart = {{0, 0, 0}, {}};
    return level;
}

// Spaces the doors 1.6 m apart and centres them on x 0: three doors stand at -1.6, 0 and 1.6, two
// at -0.8 and 0.8. The division is by 2.0f because whole-number division would put the two-door
// row off centre.
std::vector<LevelAnchor> Row(int doors) {
    std::vector<LevelAnchor> out;
    for (int i = 0; i < doors; ++i)
        out.push_back({{1.6f * (static_cast<float>(i) - (doors - 1) / 2.0f), 0, 0}, {}});
    return out;
}
const LevelAnchor AHEAD{{0, 0, 5}, {}};

// Counts the pixels whose red, green and blue each differ from `colour` by less than `tolerance`;
// alpha is ignored. With 0.98, 0.78, 0.22 and a tolerance of 40 the target is 249, 198, 56, so red
// must be at least 210, green 159 to 237 and blue 17 to 95.
int CountLike(const Image& image, const platform::Color& colour, int tolerance) {
    int count = 0;
    // Four bytes make a pixel; testing i + 3 keeps the loop from reading past the end if the last
    // pixel is incomplete.
    for (std::size_t i = 0; i + 3 < image.Rgba.size(); i += 4) {
        const int dr = image.Rgba[i] - static_cast<int>(colour.r * 255);
        const int dg = image.Rgba[i + 1] - static_cast<int>(colour.g * 255);
        const int db = image.Rgba[i + 2] - static_cast<int>(colour.b * 255);
        if (std::abs(dr) < tolerance && std::abs(dg) < tolerance && std::abs(db) < tolerance) ++count;
    }
    return count;
}

class GateScreenshotTest : public ::testing::Test {
protected:
    // Runs the program on `level` with a GateShotHost and reads back the picture it wrote. The
    // result is empty, with skipReason set, when the run reports that it cannot take screenshots;
    // other failures are recorded as test failures.
    std::optional<Image> Shoot(const std::string& name, const LevelData& level) {
        std::filesystem::create_directories("gate-shots");
        const std::string file = "gate-shots/" + name + ".png";
        run = {};
        run = test_support::RunProgram(
            {"--headless", "--screenshot", file, "--time", "0.6"},
            [=](const AppOptions&) { return std::make_unique<GateShotHost>(level); });
        // Looked for before the exit status is checked, so a machine that cannot draw leads to a
        // skip, whatever status the run ended with.
        if (run.err.find("screenshots cannot be taken") != std::string::npos) {
            skipReason = run.err;
            return std::nullopt;
        }
        EXPECT_EQ(run.status, 0) << run.err;
        auto image = PngFile::Read(file);
        EXPECT_TRUE(image) << "no PNG at " << file;
        return image;
    }

    test_support::Run run;
    std::string skipReason;
};

TEST_F(GateScreenshotTest, EachGateShowsWhatItGivesFromTheRunCamera) {
    // The bare track is the baseline: whatever the sky, the ground and the doll add to a colour's
    // count is in this picture too.
    const std::optional<Image> empty = Shoot("empty-track", Track());
    if (!empty) GTEST_SKIP() << "no OpenGL context can be made here: " << skipReason;

    struct Shot {
        const char* name;
        std::function<void(LevelData&)> add;
        platform::Color colour;  // something the gate brings to the picture
        int atLeast;             // pixels of it more than on the empty track
    };
    const Shot shots[] = {
        {"hair-style",
         [](LevelData& l) {
             l.HairSelectorDoors.push_back(
                 {AHEAD, Row(3), {HairType::topuz_sac, HairType::sac, HairType::orta_uzun_sac}, {}, {}});
         },
         {0.96f, 0.38f, 0.66f, 1},
         400},
        {"hair-colour",
         [](LevelData& l) {
             l.HairColorSelectorDoors.push_back(
                 {AHEAD, Row(3), {HairColors::Cyan, HairColors::Yellow, HairColors::Pink}});
         },
         LevelLookupsBuilder::HAIR_COLORS[static_cast<int>(HairColors::Cyan)], 150},
        {"skin-tone",
         [](LevelData& l) {
             l.SkinToneSelectors.push_back({AHEAD, Row(2), {SkinTone::Dark, SkinTone::Light}});
         },
         // The dark pane over the light track.
         {0.62f, 0.52f, 0.48f, 1},
         1500},
        {"clothes",
         [](LevelData& l) {
             l.ClothesChangerDoors.push_back(
                 {AHEAD, Row(3), {ClothType::RedDress, ClothType::TShirtGreen, ClothType::Boots1}});
         },
         {0.25f, 0.78f, 0.40f, 1},
         150},
        {"skill",
         [](LevelData& l) {
             SkillSelectorRowData row;
             row.At = AHEAD;
             row.DoorAnchors = Row(2);
             row.SkillType = {PlayerSkills::Guitar, PlayerSkills::BellyDance};
             row.PlayerPos = {{0, 0, 3}, {}};
             row.Lift = {{0, 0, 3}, {}};
             row.DoorText = "SHOW TIME";
             l.SkillSelectors.push_back(row);
         },
         {0.98f, 0.78f, 0.22f, 1},
         400},
        {"body-resizer",
         [](LevelData& l) {
             l.BodyResizerDoors.push_back(
                 {AHEAD, SizableArea::Hips, Row(2), {BodyPartSize::Large, BodyPartSize::Medium}});
         },
         {0.40f, 0.70f, 0.98f, 1},
         400},
        {"spare-part-press",
         [](LevelData& l) { l.SparePartDoors.push_back({AHEAD}); },
         {0.95f, 0.55f, 0.15f, 1},
         400},
    };
    // Each shot starts from a fresh Track, so a picture holds one kind of gate and its colour
    // cannot come from an earlier shot's doors.
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        LevelData level = Track();
        shot.add(level);
        const std::optional<Image> image = Shoot(shot.name, level);
        // The empty track has been drawn by now, so a missing picture here is a failure and not a
        // reason to skip.
        ASSERT_TRUE(image);
        // The gate must beat the baseline by more than its margin: if the empty track had 120
        // pixels near the hair-colour target, that shot would need at least 271.
        EXPECT_GT(CountLike(*image, shot.colour, 40), CountLike(*empty, shot.colour, 40) + shot.atLeast);
    }
}

}  // namespace
