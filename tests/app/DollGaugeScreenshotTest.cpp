/*
 * Runs the club headless with a saved doll in it, takes one picture and checks that the gauge over
 * the doll can be read. GaugeHost::Start writes the units to the preferences, then builds the
 * managers and the club, aims a camera at the second dance unit and only then switches the
 * managers on. The test looks at the result from two sides: the live objects give the gauge's text
 * and screen rectangle, and the PNG gives the pixels inside that rectangle. Where no screenshot
 * can be taken, the test is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AppTestSupport.h"
#include "app/GameHost.h"
#include "render/PngFile.h"
#include "club/AreaManager.h"
#include "club/PlayerDollBridge.h"
#include "club/UnitBase.h"
#include "club/UnitsData.h"
#include "content/ClubBuilder.h"
#include "content/DollBuilder.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/JsonConverter.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "doll/PlayerSerializer.h"
#include "doll/UIDollHP.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Scene.h"
#include "platform/storage/JsonRecord.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"

using namespace app;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// The club with real dolls: the bought dance unit 2 holds a rebuilt doll with 6 hit points left,
// seen from the idle camera's height.
class GaugeHost final : public GameHost {
public:
    std::string Name() const override { return "club"; }
    void DumpState(platform::Engine&, nlohmann::ordered_json&) override {}

    void Start(platform::Engine& engine, const HostContext&) override {
        UnitData bought;
        bought.UnlockState = IdleUnitUnlockState::Unlocked;
        bought.DepositedPrice = 200;
        bought.HasDoll = true;
        bought.RemainingHp = 6;
        UnitData first;
        first.UnlockState = IdleUnitUnlockState::Unlocked;
        // Stored before any manager or club object exists, so whatever loads the units later finds
        // these. The order matters: `bought` is second in the list and is looked up below as the
        // unit with ID 2.
        GameServices::Of(engine).Preferences().SetString("Dance",
                                                         platform::ToJson(UnitsData{{first, bought}}));

        DollBuilder::RegisterGameTemplate(engine);
        platform::Scene& scene = engine.MainScene();
        platform::GameObject& root = scene.CreateObject("GameManager");
        // The root stays inactive while its components are added and wired to each other; it is
        // switched on once the club, the camera and the light are there too.
        root.SetActive(false);
        GameManager& gm = root.AddComponent<GameManager>();
        gm.RemoteConfigManager = &root.AddComponent<Brevan::RemoteConfig::RemoteConfigManager>();
        gm.JsonConverter = &root.AddComponent<JsonConverter>();
        gm.PlayerManager = &root.AddComponent<PlayerManager>();
        gm.CustomEventManager = &root.AddComponent<Brevan::Events::CustomEventManager>();
        gm.PlayerManager->Serializer =
            &scene.CreateObject("PlayerSerializer", &root.GetTransform()).AddComponent<PlayerSerializer>();
        const ClubBuilder::Result club =
            ClubBuilder::Build(scene, gm, std::make_shared<PlayerDollBridge>(gm));

        platform::GameObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag(platform::Camera::MAIN_CAMERA_TAG);
        camera.AddComponent<platform::Camera>().BackgroundColor = {0.16f, 0.10f, 0.22f, 1};
        // Read from the built club, so the camera follows the unit if the layout moves it. This
        // has to come after ClubBuilder::Build.
        const platform::Vector3 unit =
            scene.Find(ClubBuilder::ROOT)->GetTransform().Find("DanceArea/Unit2")->Position();
        // Two to the side, nine up and nine back, aimed one unit above the floor point so that the
        // doll and not her feet is in the middle.
        camera.GetTransform().SetPosition(unit + platform::Vector3{2, 9, -9});
        camera.GetTransform().LookAt(unit + platform::Vector3{0, 1, 0});
        scene.CreateObject("Sun").AddComponent<platform::Light>();
        scene.Find("Sun")->GetTransform().SetEulerAngles({55, -30, 0});
        root.SetActive(true);
        gm.CharacterChanged(CharacterTypes::Overdog);
        (void)club;
    }
};

TEST(DollGaugeScreenshotTest, APlacedDollShowsItsHeartNumberAndBarReadablyOverItsHead) {
    TempFolder folder;
    const std::string file = folder.File("gauge.png");
    test_support::Run run = RunProgram({"--headless", "--time", "1", "--screenshot", file},
                                       [](const AppOptions&) { return std::make_unique<GaugeHost>(); });
    // Asked before the exit status, so a machine without OpenGL skips the test instead of failing
    // it.
    if (run.err.find("screenshots cannot be taken") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context can be made here";
    ASSERT_EQ(run.status, 0) << run.err;
    // Set the variable to an existing folder to keep the picture after TempFolder is gone; an
    // older copy is replaced.
    if (const char* keep = std::getenv("DOLLCLUB_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / "DollGauge.png",
                                   std::filesystem::copy_options::overwrite_existing);
    const auto image = PngFile::Read(file);
    ASSERT_TRUE(image);

    UnitBase* unit = nullptr;
    // The program's objects are still alive through `run`, so the gauge can be asked where it was
    // drawn.
    for (UnitBase* candidate : run.app->GetEngine()->FindObjectOfType<AreaManager>()->AllUnits())
        if (candidate->ID == 2) unit = candidate;
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->CurrentDoll(), nullptr);
    const Player* doll = unit->CurrentDoll()->GetComponent<Player>();
    ASSERT_NE(doll, nullptr);
    const UIDollHP& gauge = *doll->UIDollHP;
    // The 6 is the RemainingHp stored in Start, so this covers the way from the saved record to
    // the label.
    EXPECT_EQ(gauge.HPCount->GetText(), "6");
    ASSERT_TRUE(gauge.GaugeCanvas->ActiveSelf());

    const platform::Rect rect = gauge.Gauge->GetScreenRect();
    EXPECT_GE(rect.width, 100.0f) << "wide enough to read on a phone";
    int heart = 0, fill = 0, digits = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
            // The rectangle may reach past the picture's edge; those pixels are left out, not
            // read.
            if (x < 0 || y < 0 || x >= image->Width || y >= image->Height) continue;
            const std::uint8_t* p = image->At(x, y);
            // Each test wants a strong channel and weak others, so no pixel counts twice: pure
            // white (255, 255, 255) fails the heart on green and the fill on red, and counts only
            // for the digits.
            heart += p[0] > 200 && p[1] < 90 && p[2] < 120 ? 1 : 0;
            fill += p[1] > 190 && p[0] < 140 && p[2] < 150 ? 1 : 0;
            digits += p[0] > 230 && p[1] > 230 && p[2] > 230 ? 1 : 0;
        }
    // Lower limits on pixel counts, not exact areas, which leaves room for smoothing at the edges.
    EXPECT_GT(heart, 200) << "the heart";
    EXPECT_GT(fill, 150) << "the bar, six tenths full";
    EXPECT_GT(digits, 60) << "the number";
}

}  // namespace
