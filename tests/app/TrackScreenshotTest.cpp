// Pictures of the track's hazards, pools, pick-ups and props from the run camera, built by the
// game's level content builder with the doll at her start: written to track-shots/ in the test's
// working folder to be looked at, and checked for what must show where each element stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "AppTestSupport.h"
#include "app/GameHost.h"
#include "app/PngFile.h"
#include "content/DollBuilder.h"
#include "content/LevelContentBuilder.h"
#include "core/GameManager.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "levels/LevelPrefab.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Scene.h"
#include "track/CollectibleMoneys.h"

using namespace app;

namespace {

// The same name registers the builder, loads the scene and finds it again in the finished run, so
// all of these must keep using this constant.
constexpr const char* SCENE = "TrackShot";
const platform::Color SKY{0.72f, 0.85f, 0.98f, 1};
// Offset added to the doll's start position, not a place in the world. From 3.1 m up with the 26
// degree tilt set in Build, the middle of the view meets the ground about 6.4 m ahead of the
// camera, some 2.1 m past the doll's start.
const platform::Vector3 RUN_CAMERA{0, 3.1f, -4.3f};

// A level built from `level`, its doll handed over, the run started when `run` is set, and the
// camera behind and above the doll's start as the run camera stands.
class TrackShotHost final : public GameHost {
public:
    TrackShotHost(LevelData level, bool run)
        : mLevel(std::make_shared<const LevelData>(std::move(level))), mRun(run) {}

    std::string Name() const override { return "track-shot"; }
    // Start only registers and requests: the doll template goes in first because the level content
    // needs it, and the scene comes from Build when the load is carried out. Until then Level
    // stays null. The builder captures this host, so the host has to live as long as the engine
    // may call it.
    void Start(platform::Engine& engine, const HostContext&) override {
        DollBuilder::RegisterTemplate(engine.Templates(), DollLayout::Default());
        engine.RegisterSceneBuilder(SCENE, [this](platform::Scene& scene) { Build(scene); });
        engine.LoadSceneAdditiveAsync(SCENE);
    }
    void DumpState(platform::Engine&, nlohmann::ordered_json&) override {}

    // Not owned: it points into the loaded scene and dies with it.
    LevelPrefab* Level = nullptr;

private:
    void Build(platform::Scene& scene) {
        using namespace platform;
        GameObject& sun = scene.CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({48, -35, 0});
        sun.AddComponent<Light>().LightColor = Color{1.0f, 0.97f, 0.93f};
        GameObject& managers = scene.CreateObject("GameManager");
        // The object is off while its two components are added and linked, so neither is active
        // before GameManager has its PlayerManager.
        managers.SetActive(false);
        auto& gameManager = managers.AddComponent<GameManager>();
        gameManager.PlayerManager = &managers.AddComponent<PlayerManager>();
        managers.SetActive(true);
        GameObject& slot = scene.CreateObject("Level1");
        Level = &LevelContentBuilder::Build(scene, slot.GetTransform(), mLevel);
        // The level must know the game manager before StartGame is called, so a started run finds
        // the level already set up.
        Level->Initialize(gameManager);
        if (mRun) gameManager.StartGame();
        GameObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag(Camera::MAIN_CAMERA_TAG);
        // The camera is a root object given nothing but a Camera, so its place depends on
        // DollStart alone. Two shots of levels with the same start therefore look from the same
        // spot, whether or not the run has started.
        camera.GetTransform().SetPosition(mLevel->DollStart.Position + RUN_CAMERA);
        camera.GetTransform().SetEulerAngles({26, 0, 0});
        auto& cam = camera.AddComponent<Camera>();
        cam.FieldOfView = 60;
        cam.BackgroundColor = SKY;
    }

    LevelDataPtr mLevel;
    bool mRun;
};

struct Rgb {
    int r, g, b;
};

// A test fills a LevelData, lets Shoot run the program once, then picks world points with WorldOf
// and reads their colours with At. Both look into the app kept in `shot`, so they work only after
// a Shoot and describe the latest one.
class TrackScreenshotTest : public ::testing::Test {
protected:
    // Returns nothing when the program reports that screenshots cannot be taken, which callers
    // turn into a skip; any other non-zero status is a test failure.
    std::optional<Image> Shoot(const std::string& name, LevelData level, float seconds, bool run = false) {
        std::filesystem::create_directories("track-shots");
        const std::string file = "track-shots/" + name + ".png";
        TrackShotHost* host = nullptr;
        // Lets go of the previous run before the next begins. With the assignment below alone, the
        // old app would live until the new run had finished. Pointers into the earlier engine,
        // scene or level are invalid from here on.
        shot = {};
        shot = test_support::RunProgram(
            {"--headless", "--screenshot", file, "--time", std::to_string(seconds)}, [&](const AppOptions&) {
                auto made = std::make_unique<TrackShotHost>(level, run);
                // Ownership passes to the program with the return, so a plain pointer is kept to
                // read the built level afterwards.
                host = made.get();
                return made;
            });
        // The skip depends on this exact wording in the program's error output; if the message
        // changes, machines without OpenGL fail instead of skipping.
        if (shot.err.find("screenshots cannot be taken") != std::string::npos) {
            skipReason = shot.err;
            return std::nullopt;
        }
        EXPECT_EQ(shot.status, 0) << shot.err;
        hostLevel = host ? host->Level : nullptr;
        auto image = PngFile::Read(file);
        EXPECT_TRUE(image) << "no PNG at " << file;
        return image;
    }

    // The colour drawn where a world point lands on the picture.
    Rgb At(const Image& image, const platform::Vector3& world) {
        const platform::Camera* camera = platform::Camera::Main(*shot.app->GetEngine());
        const platform::Vector3 p = camera->WorldToScreenPoint(world);
        EXPECT_TRUE(p.z > 0 && p.x >= 0 && p.x < image.Width && p.y >= 0 && p.y < image.Height);
        // A failed expectation does not stop the test, so the clamp keeps the read inside the
        // picture: in one 1080 wide, x = 1100 is reported above and then reads column 1079.
        const int x = std::clamp(static_cast<int>(p.x), 0, image.Width - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, image.Height - 1);
        const std::uint8_t* c = image.At(x, y);
        return {c[0], c[1], c[2]};
    }
    platform::Vector3 WorldOf(const std::string& name) {
        platform::Scene* scene = shot.app->GetEngine()->GetScene(SCENE);
        platform::GameObject* object = scene ? scene->Find(name) : nullptr;
        EXPECT_NE(object, nullptr) << name;
        // A missing object has already failed the test; the origin is returned so that the
        // remaining checks can still run.
        return object ? object->GetTransform().Position() : platform::Vector3{};
    }

    test_support::Run shot;
    LevelPrefab* hostLevel = nullptr;
    std::string skipReason;
};

// Bare ground and nothing else, so each test's picture holds just the elements it adds.
LevelData Track() {
    LevelData level;
    level.Ground.push_back({{{0, 0, 40}, {}}, 45.0f, 5.0f});
    return level;
}

}  // namespace

TEST_F(TrackScreenshotTest, HazardsShowAsAGlowingBeamASpinningSawAndAPouringPipe) {
    LevelData level = Track();
    level.Lasers.push_back({{{0, 0, 5}, {}}});
    level.Saws.push_back({{{-1.3f, 0, 8}, {}}});
    level.Pipes.push_back({{{0, 3.2f, 11}, {}}, PipeType::Mud});
    level.Pipes.push_back({{{0, 3.2f, 15}, {}}, PipeType::Water});
    auto image = Shoot("hazards", level, 0.6f);
    if (!image) GTEST_SKIP() << "no OpenGL context can be made here: " << skipReason;
    // Sampled 1.5 m to the side of the beam's middle, clear of the doll standing in front of the
    // camera.
    const Rgb beam = At(*image, WorldOf("LaserBeam") + platform::Vector3{1.5f, 0, 0});
    EXPECT_GT(beam.r, 200) << "the beam glows red";
    EXPECT_LT(beam.g, 120);
    // Seen edge on from behind, the blade is its teeth: hot orange, not the track's white or pink.
    const Rgb blade = At(*image, WorldOf("Blade"));
    EXPECT_GT(blade.r, 200) << "hot orange teeth";
    // Red must lead blue clearly: (230, 110, 60) passes, while a white (240, 240, 240) fails here
    // and on the green limit below.
    EXPECT_GT(blade.r, blade.b + 100);
    EXPECT_LT(blade.g, 160);
    // The pipe is set 3.2 m up, so 1.6 m below it is halfway down the stream. The water pipe is in
    // the picture only; no colour is checked for it.
    const Rgb mud = At(*image, WorldOf("MudPipe1") + platform::Vector3{0, -1.6f, 0});
    EXPECT_GT(mud.r, mud.b + 30) << "brown mud pours from the pipe";
}

TEST_F(TrackScreenshotTest, PoolsShowTheirWaterDyeAndRoadLanes) {
    LevelData level = Track();
    SelectionPoolData fork;
    fork.At = {{0, 0, 6}, {}};
    fork.LeftAnchor = {{-1.2f, 0, 0}, {}};
    fork.RightAnchor = {{1.2f, 0, 0}, {}};
    fork.LeftSelectorType = SelectorType::Road;
    fork.RightSelectorType = SelectorType::WaterPool;
    level.SelectionPools.push_back(fork);
    level.SkinPools.push_back({{{0, 0, 11}, {}}, SkinTone::Dark});
    level.WaterFullPools.push_back({{{0, 0, 16}, {}}});
    auto image = Shoot("pools", level, 0.5f);
    if (!image) GTEST_SKIP() << "no OpenGL context can be made here: " << skipReason;
    const Rgb water = At(*image, WorldOf("RightAnchor") + platform::Vector3{0.4f, 0.08f, -0.6f});
    EXPECT_GT(water.b, water.r + 60) << "the water lane is blue";
    const Rgb road = At(*image, WorldOf("LeftAnchor") + platform::Vector3{0.4f, 0.04f, -0.6f});
    // Grey has nearly equal channels, so red and blue may differ by 40 at most; green is not
    // looked at.
    EXPECT_NEAR(road.r, road.b, 40) << "the road lane is grey";
    const Rgb dye = At(*image, WorldOf("SkinPool1") + platform::Vector3{0.8f, 0.08f, -0.5f});
    EXPECT_GT(dye.r, dye.b + 30) << "dark skin dye";
}

TEST_F(TrackScreenshotTest, MoneyShowsAsCoinsBesideABagTheStampArmAndTheProps) {
    LevelData level = Track();
    level.StampArm = LevelAnchor{{3.2f, 0, 3}, {}};
    level.CollectibleMoneys.push_back({{{0, 0.6f, 4}, {}}, 5, 1.5f});
    level.CollectibleBags.push_back({{{1.3f, 0.4f, 6}, {}}});
    level.Scientists.push_back({{{-3.2f, 0, 8}, {}}, ScientistState::WriteNote});
    level.Chairs.push_back({{{3.4f, 0, 10}, {}}});
    level.Boxes.push_back({{{-3.4f, 0, 13}, {}}, DressType::Maid});
    level.Billboards.push_back({{{3.4f, 0, 15}, {}}});
    auto image = Shoot("pickups", level, 0.5f);
    if (!image) GTEST_SKIP() << "no OpenGL context can be made here: " << skipReason;
    // The level pointer is null if the scene was never built. Fewer than three coins would make
    // at(2) throw, which also fails the test.
    ASSERT_NE(hostLevel, nullptr);
    // The nearest coin hides behind the doll's head; the third one shows.
    const Rgb coin =
        At(*image, hostLevel->CollectibleMoneys->CollectibleMoneyList.at(2)->GetTransform().Position());
    EXPECT_GT(coin.r, 180) << "gold";
    EXPECT_LT(coin.b, 120);
    const Rgb bag = At(*image, WorldOf("SkinMesh") + platform::Vector3{0.2f, 0.1f, 0});
    EXPECT_GT(bag.r, bag.g + 60) << "a red bag";
    // The box stands left of the track, so the offset moves towards the middle and towards the
    // camera, onto the side that faces it.
    const Rgb box = At(*image, WorldOf("Box1") + platform::Vector3{0.45f, 0.3f, -0.55f});
    EXPECT_GT(box.r, box.b + 40) << "cardboard";
}

TEST_F(TrackScreenshotTest, TheStampArmHasLiftedOnceTheRunStarted) {
    LevelData level = Track();
    level.StampArm = LevelAnchor{{3.2f, 0, 4}, {}};
    auto closed = Shoot("stamp-arm-waiting", level, 0.5f, false);
    if (!closed) GTEST_SKIP() << "no OpenGL context can be made here: " << skipReason;
    // The middle of the arm's third stripe (pink), wherever the pressing arm is at the moment.
    platform::Scene* scene = shot.app->GetEngine()->GetScene(SCENE);
    ASSERT_NE(scene, nullptr);
    // Worked out now and kept as a plain value, because the second Shoot destroys this scene and
    // its arm.
    const platform::Vector3 stampAt = scene->Find("Arm")->GetTransform().TransformPoint({-2.125f, 0, 0});
    const Rgb across = At(*closed, stampAt);
    auto open = Shoot("stamp-arm-open", level, 0.9f, true);
    // A failure rather than a skip: the first shot has shown that pictures can be made here.
    ASSERT_TRUE(open);
    const Rgb lifted = At(*open, stampAt);
    // The differences of all three channels are summed, so a change of any hue counts: (240, 130,
    // 180) against (235, 235, 235) gives 5 + 105 + 55 = 165, well over 60.
    EXPECT_GT(std::abs(across.r - lifted.r) + std::abs(across.g - lifted.g) + std::abs(across.b - lifted.b),
              60)
        << "the arm no longer crosses the track there";
}
