/*
 * Runs the program headless on a specially built club scene and compares the saved picture with
 * what the live objects say should be there. A test calls Shoot, which has the program create an
 * IdleShowcaseHost; that host writes the saved club data first, then builds the managers, the
 * club, the camera and the light. The finished run stays in the fixture, so a test can still walk
 * the scene's objects, project them through the same camera and look up the pixel at that spot.
 * Where the program reports that it cannot take screenshots, the tests are skipped instead of
 * failed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AppTestSupport.h"
#include "app/GameHost.h"
#include "render/PngFile.h"
#include "club/Customer.h"
#include "club/OverdogManager.h"
#include "club/PoolManager.h"
#include "club/StandInDollBridge.h"
#include "club/TipBox.h"
#include "club/UnitsData.h"
#include "content/ClubBuilder.h"
#include "content/LevelLookupsBuilder.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/JsonConverter.h"
#include "core/TipBoxData.h"
#include "doll/PlayerManager.h"
#include "levels/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/storage/JsonRecord.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"

using namespace app;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// Puts off IdleEntered until the engine calls Start. Game is assigned only after AddComponent has
// returned, so Start must not run before that.
struct EnterClub : platform::Component {
    GameManager* Game = nullptr;
    void Start() override { Game->IdleEntered(); }
};

// The club with every unit bought and holding a doll, its customers on their way or seated, and the
// tip box full; the camera looks at `target` (club space) from `offset`.
class IdleShowcaseHost final : public GameHost {
public:
    IdleShowcaseHost(platform::Vector3 target, platform::Vector3 offset) : mTarget(target), mOffset(offset) {}
    std::string Name() const override { return "idle"; }
    void DumpState(platform::Engine&, nlohmann::ordered_json&) override {}

    void Start(platform::Engine& engine, const HostContext&) override {
        // Written before any club object exists, so whatever reads the preferences while it is
        // created or started finds the bought units.
        StoreClub(GameServices::Of(engine).Preferences());
        platform::Scene& scene = engine.MainScene();
        platform::GameObject& root = scene.CreateObject("GameManager");
        // Stays inactive while the managers are added beneath it and the fields of gm are filled,
        // so none of them starts up against a half-wired manager. SetActive(true) below releases
        // them together.
        root.SetActive(false);
        GameManager& gm = root.AddComponent<GameManager>();
        // The pointer argument is only a type tag: its pointee names the component to create, so
        // null is enough and is never dereferenced. The new object is a child of root and so
        // shares its inactive state.
        auto add = [&](auto* type, const char* name) -> auto& {
            using T = std::remove_pointer_t<decltype(type)>;
            return scene.CreateObject(name, &root.GetTransform()).AddComponent<T>();
        };
        gm.RemoteConfigManager =
            &add(static_cast<Brevan::RemoteConfig::RemoteConfigManager*>(nullptr), "Remote");
        gm.JsonConverter = &add(static_cast<JsonConverter*>(nullptr), "JsonConverter");
        gm.PlayerManager = &add(static_cast<PlayerManager*>(nullptr), "PlayerManager");
        gm.CustomEventManager = &add(static_cast<Brevan::Events::CustomEventManager*>(nullptr), "Events");
        // Only the look-up lists of the level manager: the customers' clothes.
        LevelManager& looks = scene.CreateObject("Looks").AddComponent<LevelManager>();
        LevelLookupsBuilder::Fill(looks);
        Looks = &looks;
        const ClubBuilder::Result club = ClubBuilder::Build(scene, gm);
        mPool = club.PoolManager;

        platform::GameObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag(platform::Camera::MAIN_CAMERA_TAG);
        camera.AddComponent<platform::Camera>().BackgroundColor = {0.16f, 0.10f, 0.22f, 1};
        // The target is relative to the club's root and is moved to world space here. In the first
        // test the offset {0, 7, -7} rises as much as it steps back, so the camera looks down at
        // 45 degrees.
        const platform::Vector3 target = club.Root->GetTransform().Position() + mTarget;
        camera.GetTransform().SetPosition(target + mOffset);
        camera.GetTransform().LookAt(target);
        scene.CreateObject("Sun").AddComponent<platform::Light>();
        scene.Find("Sun")->GetTransform().SetEulerAngles({55, -30, 0});

        root.SetActive(true);
        gm.LevelManager = &looks;
        // Entered once the club's own Start has run (the tip box listens from then on).
        scene.CreateObject("Enter").AddComponent<EnterClub>().Game = &gm;
    }

    // Both pointers are filled in Start and refer to objects of the scene, so they can be used
    // only while the run that holds the engine is kept.
    PoolManager* mPool = nullptr;
    LevelManager* Looks = nullptr;

private:
    // Stores copies of one unlocked unit with a doll: three for Dance and two each for Stage, Bar
    // and HotTub, nine in all. The tip box gets 400, the amount at which the tests expect the
    // label FULL and ten notes.
    static void StoreClub(platform::PreferenceStore& store) {
        UnitData bought;
        bought.UnlockState = IdleUnitUnlockState::Unlocked;
        bought.DepositedPrice = 200;
        bought.HasDoll = true;
        bought.RemainingHp = 8;
        bought.DollData = StandInDollBridge::WholeDoll();
        store.SetString("Dance", platform::ToJson(UnitsData{{bought, bought, bought}}));
        store.SetString("Stage", platform::ToJson(UnitsData{{bought, bought}}));
        store.SetString("Bar", platform::ToJson(UnitsData{{bought, bought}}));
        store.SetString("HotTub", platform::ToJson(UnitsData{{bought, bought}}));
        store.SetString("TipBoxData", platform::ToJson(TipBoxData{400}));
    }

    platform::Vector3 mTarget;
    platform::Vector3 mOffset;
};

class IdleScreenshotTest : public ::testing::Test {
protected:
    // Returns nothing when the run says that screenshots cannot be taken, which callers turn into
    // a skip. Any other bad exit status is recorded as a failure, yet the picture is still read.
    std::optional<Image> Shoot(platform::Vector3 target, platform::Vector3 offset, const char* name) {
        // Cleared so that a run that ends before making its host leaves null here, not a pointer
        // to an earlier host.
        host = nullptr;
        run = RunProgram({"--headless", "--time", "6", "--screenshot", folder.File(name)},
                         [&](const AppOptions&) {
                             auto made = std::make_unique<IdleShowcaseHost>(target, offset);
                             // The program takes ownership of the host; this raw pointer only lets
                             // the test look into it afterwards.
                             host = made.get();
                             return made;
                         });
        if (run.err.find("screenshots cannot be taken") != std::string::npos) return std::nullopt;
        EXPECT_EQ(run.status, 0) << run.err;
        if (const char* keep = std::getenv("DOLLCLUB_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(folder.File(name), std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return PngFile::Read(folder.File(name));
    }
    // Uses the camera as it stands after the run, so the result fits the picture as long as
    // nothing moves after the shot. The tests take a z of zero or less as not in view.
    platform::Vector3 OnScreen(const platform::Vector3& world) {
        return platform::Camera::Main(*run.app->GetEngine())->WorldToScreenPoint(world);
    }

    // Declared before run and therefore destroyed after it, so the folder outlasts the program
    // that wrote into it.
    TempFolder folder;
    test_support::Run run;
    IdleShowcaseHost* host = nullptr;
};

TEST_F(IdleScreenshotTest, CustomersSitAtTheUnitsInTheirClothesAndTheTipBoxIsFull) {
    auto image = Shoot({-4.5f, 0, 2.5f}, {0, 7, -7}, "idle_customers.png");
    if (!image) GTEST_SKIP() << "no OpenGL context can be made here";
    ASSERT_NE(host, nullptr);
    int seated = 0, checked = 0;
    for (Customer* customer : host->mPool->ActivatedCustomers) {
        if (customer->State() != CustomerStates::InteractionWithUnit) continue;
        ++seated;
        // Seated customers of other areas still count towards the six below, but their pixels are
        // not looked at.
        if (customer->AreaTypeToGo() != AreaTypes::Dance) continue;
        platform::Transform* head = customer->GetTransform().Find("Model/Head");
        ASSERT_NE(head, nullptr);
        const platform::Vector3 at = OnScreen(head->Position());
        // A head outside the 540 by 960 picture has no pixel to read. The final check on the count
        // keeps the test from passing when every head was passed over.
        if (at.z <= 0 || at.x < 0 || at.x >= 540 || at.y < 0 || at.y >= 960) continue;
        // Seen from behind: the back of the head is hair, dark and warm, not the purple floor.
        const std::uint8_t* p = image->At(static_cast<int>(at.x), static_cast<int>(at.y));
        // A brown such as 90, 60, 40 passes, since 90 >= 40 and 60 >= 40 / 2 + 10 = 30. A purple
        // such as 41, 26, 56 fails because blue exceeds red.
        EXPECT_TRUE(p[0] >= p[2] && p[1] >= p[2] / 2 + 10 && p[0] < 200)
            << "a head at " << at.x << "," << at.y << ": " << int(p[0]) << "," << int(p[1]) << ","
            << int(p[2]);
        const std::shared_ptr<platform::Texture> clothes = customer->BodyRenderer->GetMaterial().BaseMap();
        EXPECT_EQ(clothes, host->Looks->GetCustomerDefaultTexture(customer->CustomerType));
        ++checked;
    }
    EXPECT_GE(seated, 6) << "the near seats are taken after six seconds";
    EXPECT_GT(checked, 0);
    const TipBox* box = run.app->GetEngine()->FindObjectOfType<TipBox>(true);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Label(), "FULL");
}

TEST_F(IdleScreenshotTest, TheFullTipBoxStandsByTheEntrance) {
    auto image = Shoot(ClubBuilder::TIP_BOX_PLACE, {2, 4, -5}, "idle_tipbox.png");
    if (!image) GTEST_SKIP() << "no OpenGL context can be made here";
    const TipBox* box = run.app->GetEngine()->FindObjectOfType<TipBox>(true);
    ASSERT_NE(box, nullptr);
    const platform::Transform* rim = box->GetTransform().Find("Rim");
    ASSERT_NE(rim, nullptr);
    // The camera stands at -5 in z from the box, so a shift of -0.55 in z samples the near side of
    // the rim, not its centre.
    const platform::Vector3 at = OnScreen(rim->Position() + platform::Vector3{0.5f, 0, -0.55f});
    ASSERT_TRUE(at.z > 0 && at.x > 0 && at.x < 540 && at.y > 0 && at.y < 960);
    const std::uint8_t* p = image->At(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_TRUE(p[0] > 150 && p[1] > 110 && p[2] < p[1])
        << "gold rim: " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    EXPECT_EQ(box->MoneyRatio(), 10) << "all ten notes inside";
}

}  // namespace
