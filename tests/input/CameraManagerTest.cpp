#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "input/CameraManager.h"
#include "input/CurrentDoll.h"
#include "platform/render/Camera.h"
#include "services/RemoteConfigManager.h"

namespace {

// The last group is Offsets. Its z of 7 is subtracted from the doll's z, so a doll at z 12 puts
// the camera at 5.
const CameraOption STARTING{{0, 5, -7}, {20, 0, 0}, 60, {0, 5, 7}};
// Each candidate differs from the others and from STARTING in its height, tilt, field of view and
// offsets, so an equality check shows which one was chosen.
const std::vector<CameraOption> CANDIDATES{
    {{0, 4, -6}, {24, 0, 0}, 58, {0, 4, 6}},
    {{0, 6, -8}, {28, 0, 0}, 62, {0, 6, 8}},
    {{0, 8, -9}, {34, 0, 0}, 66, {0, 8, 9}},
};

// A camera manager with the remote "InGameCameraOption" given, a main camera and a doll stand-in.
struct CameraRig {
    explicit CameraRig(const std::string& remote = "{}") {
        game.SetRemoteConfig(remote);
        game.gameManager->RemoteConfigManager = &game.Add<Brevan::RemoteConfig::RemoteConfigManager>();
        manager = &game.Add<CameraManager>();
        manager->StartingCameraOption = STARTING;
        manager->InGameCameraOptions = CANDIDATES;
        manager->IdleExitCameraOption = {{}, {35, 0, 0}, 60, {}};
        game.gameManager->CameraManager = manager;
        platform::GameObject& cameraObject = game.engine.MainScene().CreateObject("Main Camera");
        // The rig doesn't hand the camera to the manager; the tag is all that marks it as the main
        // one.
        cameraObject.SetTag(platform::Camera::MAIN_CAMERA_TAG);
        camera = &cameraObject.AddComponent<platform::Camera>();
        doll = &game.engine.MainScene().CreateObject("Pelvis").GetTransform();
        exitPoint = &game.engine.MainScene().CreateObject("Exit").GetTransform();
        exitPoint->SetPosition({0, 9, 60});
        manager->LevelEndIdleExitCameraPosition = exitPoint;
    }
    ~CameraRig() { SetDollStandIn(nullptr); }
    void Start() {
        game.Start();
        SetDollStandIn(doll);
    }

    // The pointers below are not owned: they refer to objects inside this game and are valid only
    // as long as it is.
    GameFixture game;
    CameraManager* manager = nullptr;
    platform::Camera* camera = nullptr;
    platform::Transform* doll = nullptr;
    platform::Transform* exitPoint = nullptr;
};

TEST(CameraManager, TheRemoteValueChoosesTheInGameSetUpAndAnOutOfRangeValueTheFirst) {
    const struct {
        const char* remote;
        std::size_t expected;
    } cases[] = {
        {R"({"InGameCameraOption":1})", 1},
        {R"({"InGameCameraOption":5})", 0},
        {R"({"InGameCameraOption":2})", 2},
        // -1 asks for the first view; any other negative value is refused by the remote
        // configuration, which keeps its default.
        {R"({"InGameCameraOption":-1})", 0},
        {R"({"InGameCameraOption":-2})", 1},
        {"{}", 1},  // the default is 1
    };
    // A fresh rig for each case, so no choice carries over to the next. With three candidates the
    // valid indexes are 0 to 2, which is why 5 falls back to the first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote);
        CameraRig rig(c.remote);
        rig.Start();
        EXPECT_EQ(rig.manager->InGameCameraOption, CANDIDATES[c.expected]);
        // Choosing the in-game set-up does not apply it: after start-up the camera still uses the
        // menu's one.
        EXPECT_EQ(rig.manager->CurrentCameraOption(), STARTING);
    }
}

TEST(CameraManager, WithoutCandidatesTheRunKeepsTheStartingSetUp) {
    CameraRig rig;
    // Must come before Start, where the choice is made. The remote default of 1 then has no
    // candidate to point at.
    rig.manager->InGameCameraOptions.clear();
    rig.Start();
    EXPECT_EQ(rig.manager->InGameCameraOption, STARTING);
}

TEST(CameraManager, TheCameraTrailsTheDollWithASidewaysLagAndAFixedDistanceBehind) {
    CameraRig rig;
    rig.Start();
    // Puts the camera at x 0 so that the sideways gap to the doll is exactly 1 and one frame
    // should close 1/12 of it.
    rig.camera->GetTransform().SetPosition({0, 0, 0});
    rig.doll->SetPosition({1, 0.8f, 12});
    rig.game.engine.Step();  // 1/60 s
    const platform::Vector3 at = rig.camera->GetTransform().Position();
    EXPECT_NEAR(at.x, 1.0f / 12.0f, 1e-4f) << "a twelfth of the gap at 60 frames a second";
    EXPECT_NEAR(at.y, STARTING.Offsets.y, 1e-5f) << "the doll's height is not followed";
    EXPECT_NEAR(at.z, 12 - STARTING.Offsets.z, 1e-5f);
    EXPECT_NEAR(rig.camera->FieldOfView, STARTING.Fov, 1e-5f);
    EXPECT_NEAR(rig.camera->GetTransform().EulerAngles().x, STARTING.Rotation.x, 1e-3f);
    // With a twelfth of the gap closed each frame, what is left after 600 frames is far below the
    // tolerance.
    for (int i = 0; i < 600; ++i) rig.game.engine.Step();
    EXPECT_NEAR(rig.camera->GetTransform().Position().x, 1.0f, 1e-3f) << "it catches up in the end";
}

TEST(CameraManager, TranslateCameraBlendsTheFieldOfViewOverItsTimeWithTheDefaultEase) {
    CameraRig rig;
    rig.Start();
    CameraOption target = STARTING;
    target.Fov = 80;
    rig.manager->TranslateCamera(target, 0.5f);
    EXPECT_EQ(rig.manager->CurrentOptionName(), "Custom");
    // Half way, an ease-out of 1 - (1 - t)² gives 0.75, so 75 degrees. One frame there moves the
    // view by about 0.67 degrees, which the tolerance of 1.2 has to cover.
    rig.game.engine.AdvanceSeconds(0.25);
    // Half the time with the ease-out: three quarters of the way (from the next frame on).
    EXPECT_NEAR(rig.manager->CurrentCameraOption().Fov, 60 + 20 * 0.75f, 1.2f);
    EXPECT_LT(rig.manager->CurrentCameraOption().Fov, 80.0f);
    // 0.55 s in all, past the blend's 0.5 s, so the target must be met exactly and not just
    // approached.
    rig.game.engine.AdvanceSeconds(0.3);
    EXPECT_FLOAT_EQ(rig.manager->CurrentCameraOption().Fov, 80.0f);
    EXPECT_FLOAT_EQ(rig.camera->FieldOfView, 80.0f) << "the follow applies the blended value";
}

TEST(CameraManager, AfterTheLevelEndFlightTheCameraStaysAtTheFinishUntilTheMenu) {
    CameraRig rig;
    rig.Start();
    platform::Transform& finish = rig.game.engine.MainScene().CreateObject("CameraFinalPos").GetTransform();
    finish.SetPosition({2, 6, 40});
    finish.SetEulerAngles({30, 180, 0});
    rig.manager->MoveCamera(finish, 1.0f);
    rig.game.engine.AdvanceSeconds(1.2);
    const platform::Vector3 at = rig.camera->GetTransform().Position();
    EXPECT_NEAR(at.x, 2, 1e-3f);
    EXPECT_NEAR(at.z, 40, 1e-3f);
    // Following would now put the camera at z 20 - 7 = 13, so a z of 40 proves that the follow is
    // off.
    rig.doll->SetPosition({-3, 0, 20});  // the doll still exists
    rig.game.engine.AdvanceSeconds(0.5);
    EXPECT_NEAR(rig.camera->GetTransform().Position().z, 40, 1e-3f);
    EXPECT_EQ(rig.manager->CurrentOptionName(), "Finish");

    rig.game.gameManager->ResetToMainMenu();
    rig.game.engine.Step();
    EXPECT_NEAR(rig.camera->GetTransform().Position().z, 20 - STARTING.Offsets.z, 1e-3f) << "following again";
    EXPECT_EQ(rig.manager->CurrentOptionName(), "Starting");
}

TEST(CameraManager, LeavingTheClubResetsToTheMenuAndStartsTheNextRunAfterOnePointOneSeconds) {
    CameraRig rig;
    rig.Start();
    std::vector<std::string> order;
    rig.game.gameManager->OnResetToMainMenu.Subscribe([&] { order.push_back("reset"); });
    rig.game.gameManager->OnStartGame.Subscribe([&] { order.push_back("start"); });
    rig.game.gameManager->IdleExit();
    EXPECT_FALSE(rig.manager->CanFollowOverdog);
    // 1.05 s is just short of the delay and 1.15 s just past it, so the two checks bracket the 1.1
    // s. The list also proves that the reset comes before the start.
    rig.game.engine.AdvanceSeconds(1.05);
    EXPECT_TRUE(order.empty());
    rig.game.engine.AdvanceSeconds(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"reset", "start"}));
}

// Here the offsets are added on all axes, unlike the doll's z: (3, 0, 5) plus (1, 14, -10) gives
// (4, 14, -5). The camera is there after a single step, without the sideways lag.
TEST(CameraManager, TheOverdogFollowAddsTheOffsetsAndCameraShakeChangesNothing) {
    CameraRig rig;
    rig.manager->IdleEnterCameraOption = {{}, {50, 0, 0}, 61, {1, 14, -10}};
    platform::Transform& overdog = rig.game.engine.MainScene().CreateObject("Overdog").GetTransform();
    overdog.SetPosition({3, 0, 5});
    rig.manager->CurrentOverdog = [&overdog] { return &overdog; };
    rig.Start();
    rig.game.gameManager->CharacterChanged(CharacterTypes::Overdog);
    rig.game.gameManager->IdleEntered();
    rig.game.engine.Step();
    const platform::Vector3 at = rig.camera->GetTransform().Position();
    EXPECT_NEAR(at.x, 4, 1e-4f);
    EXPECT_NEAR(at.y, 14, 1e-4f);
    EXPECT_NEAR(at.z, -5, 1e-4f) << "the overdog's z plus Offsets.z";
    EXPECT_FLOAT_EQ(rig.camera->FieldOfView, 61);
    rig.manager->CameraShake(0, 0.5f);
    // Runs past the shake's 0.5 s and compares the position exactly, so a shake that left the
    // camera displaced would fail.
    rig.game.engine.AdvanceSeconds(0.6);
    EXPECT_EQ(rig.camera->GetTransform().Position(), at);
}

}  // namespace
