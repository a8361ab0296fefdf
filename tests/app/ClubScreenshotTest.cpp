/*
 * Renders the idle club in a headless run of the program, saves one PNG and checks that the things
 * a player must recognise have the right colours. A small host seeds the preference store with
 * club records, builds the real club from them and aims a camera at the overdog. The fixture runs
 * the program with that host and keeps the finished run, so a test can ask the same scene and
 * camera where a part lies on screen and then read the picture at that point. Nothing else in the
 * fixture works until the picture has been taken. Where no OpenGL context can be made the tests
 * skip.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AppTestSupport.h"
#include "app/GameHost.h"
#include "render/PngFile.h"
#include "club/AreaManager.h"
#include "club/Overdog.h"
#include "club/OverdogData.h"
#include "club/OverdogManager.h"
#include "club/StandInDollBridge.h"
#include "club/UnitBase.h"
#include "club/UnitsData.h"
#include "content/ClubBuilder.h"
#include "content/ClubOverdogBuilder.h"
#include "content/ClubPriceTag.h"
#include "content/ClubUnitBuilder.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/JsonConverter.h"
#include "doll/PlayerManager.h"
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

// The club from the idle camera: the real club layout with a bought dance unit holding a doll, the
// overdog carrying dolls, the next units on offer and the rest locked.
class ClubShowcaseHost final : public GameHost {
public:
    explicit ClubShowcaseHost(platform::Vector3 cameraOffset) : mCameraOffset(cameraOffset) {}
    std::string Name() const override { return "club"; }
    void DumpState(platform::Engine&, nlohmann::ordered_json&) override {}

    // The records go into the store before the club is built and woken, so that it starts from
    // them. The root stays inactive while the manager's pointers are filled in, and only then is
    // it activated and told that the idle phase has begun.
    void Start(platform::Engine& engine, const HostContext&) override {
        StoreClub(GameServices::Of(engine).Preferences());
        platform::Scene& scene = engine.MainScene();
        platform::GameObject& root = scene.CreateObject("GameManager");
        root.SetActive(false);
        GameManager& gm = root.AddComponent<GameManager>();
        // The first argument only carries a type: callers pass a null pointer cast to the wanted
        // component, and it is never dereferenced. Each service becomes a child of the root, so it
        // is switched on together with it.
        auto add = [&](auto* type, const char* name) -> auto& {
            using T = std::remove_pointer_t<decltype(type)>;
            return scene.CreateObject(name, &root.GetTransform()).AddComponent<T>();
        };
        gm.RemoteConfigManager =
            &add(static_cast<Brevan::RemoteConfig::RemoteConfigManager*>(nullptr), "Remote");
        gm.JsonConverter = &add(static_cast<JsonConverter*>(nullptr), "JsonConverter");
        gm.PlayerManager = &add(static_cast<PlayerManager*>(nullptr), "PlayerManager");
        gm.CustomEventManager = &add(static_cast<Brevan::Events::CustomEventManager*>(nullptr), "Events");
        const ClubBuilder::Result club = ClubBuilder::Build(scene, gm);

        platform::GameObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag(platform::Camera::MAIN_CAMERA_TAG);
        camera.AddComponent<platform::Camera>().BackgroundColor = {0.16f, 0.10f, 0.22f, 1};
        const platform::Vector3 dog = club.OverdogManager->Overdog->GetTransform().Position();
        // The offset is along the world axes. With {0, 8, -9} the camera stands 8 above and 9
        // behind the overdog and looks at a point 6.5 ahead of it, about 27 degrees downwards.
        camera.GetTransform().SetPosition(dog + mCameraOffset);
        camera.GetTransform().LookAt(dog + platform::Vector3{0, 0, 6.5f});
        scene.CreateObject("Sun").AddComponent<platform::Light>();
        scene.Find("Sun")->GetTransform().SetEulerAngles({55, -30, 0});

        root.SetActive(true);
        gm.IdleEntered();
    }

private:
    // A record's place in its list decides its unit: the second Dance entry is unit 2, and the
    // first Stage entry is unit 4.
    static void StoreClub(platform::PreferenceStore& store) {
        UnitData bought;
        bought.UnlockState = IdleUnitUnlockState::Unlocked;
        bought.DepositedPrice = 200;
        bought.HasDoll = true;
        bought.RemainingHp = 8;
        bought.DollData = StandInDollBridge::WholeDoll();
        bought.DollData.HairType = HairType::sac;
        bought.DollData.HairColor = HairColors::Yellow;
        // Copied once every field is set, so the two dolls differ only in hair colour: pink in
        // unit 1, yellow in unit 2.
        UnitData firstOwned = bought;
        firstOwned.DollData.HairColor = HairColors::Pink;
        store.SetString("Dance", platform::ToJson(UnitsData{{firstOwned, bought}}));
        UnitData half;
        half.DepositedPrice = 80;
        store.SetString("Stage", platform::ToJson(UnitsData{{half}}));
        OverdogData carried;
        carried.Dolls = {StandInDollBridge::WholeDoll()};
        carried.Dolls[0].HairColor = HairColors::Black;
        store.SetString("OverdogData", platform::ToJson(carried));
    }

    platform::Vector3 mCameraOffset;
};

struct Rgb {
    int r, g, b;
};

// GoogleTest makes a new fixture for each test, so the tests share neither folder nor run.
class ClubScreenshotTest : public ::testing::Test {
protected:
    std::optional<Image> Shoot(platform::Vector3 cameraOffset) {
        // Drops an earlier run before the next one starts; the assignment below would release it
        // only after the new run had finished.
        run = {};
        run = RunProgram(
            {"--headless", "--time", "1", "--screenshot", file},
            [cameraOffset](const AppOptions&) { return std::make_unique<ClubShowcaseHost>(cameraOffset); });
        // Checked before the exit status, so that a machine without OpenGL leads to a skip and not
        // to a failure.
        if (run.err.find("screenshots cannot be taken") != std::string::npos) return std::nullopt;
        EXPECT_EQ(run.status, 0) << run.err;
        // Kept for a look when asked: DOLLCLUB_KEEP_SCREENSHOTS=<folder>.
        if (const char* keep = std::getenv("DOLLCLUB_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(
                file,
                std::filesystem::path(keep) /
                    (::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string(".png")),
                std::filesystem::copy_options::overwrite_existing);
        return PngFile::Read(file);
    }
    platform::Scene& Scene() { return run.app->GetEngine()->MainScene(); }
    // The path is relative to the club's root object and the offset is in world units. A missing
    // part is reported as a failure, then the world origin stands in for it, so the null pointer
    // is not followed.
    platform::Vector3 ScreenPoint(const std::string& path, const platform::Vector3& offset = {}) {
        platform::Transform* at = Scene().Find(ClubBuilder::ROOT)->GetTransform().Find(path);
        EXPECT_NE(at, nullptr) << path;
        return platform::Camera::Main(*run.app->GetEngine())
            ->WorldToScreenPoint((at ? at->Position() : platform::Vector3{}) + offset);
    }
    // Fractions are cut off and y is used as the row without flipping. The point has to lie inside
    // the picture.
    static Rgb Pixel(const Image& image, const platform::Vector3& at) {
        const std::uint8_t* p = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
        return {p[0], p[1], p[2]};
    }
    static std::string Describe(const Rgb& c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }

    // Declared first because the file name below is made from it; the folder also outlives the
    // run, as members are destroyed in reverse order.
    TempFolder folder;
    std::string file = folder.File("club.png");
    test_support::Run run;
};

TEST_F(ClubScreenshotTest, TheIdleCameraShowsTheAreasAPriceOnOfferALockAndTheOverdog) {
    auto image = Shoot({0, 8, -9});
    if (!image) GTEST_SKIP() << "no OpenGL context can be made here";

    struct Expect {
        const char* path;
        platform::Vector3 offset;  // from the part's centre, clear of what stands on it
        bool (*looks)(const Rgb&);
        const char* what;
    };
    // The conditions compare channels loosely instead of asking for exact colours, which leaves
    // room for light and shade. For example, 220,170,60 passes as gold, while 150,150,150 does
    // not.
    const Expect parts[] = {
        {"DanceArea/Unit2/Furniture/Podium",
         {-0.6f, 0.1f, -0.3f},
         [](const Rgb& c) { return c.r > 150 && c.b > c.g + 40; },
         "pink podium"},
        {"HotTubArea/Unit8/Lock/Padlock/Body",
         {},
         [](const Rgb& c) { return std::abs(c.r - c.b) < 30 && c.r < 140; },
         "grey padlock"},
        {"StageArea/Unit4/OnOffer/Pad",
         {0.5f, 0, -0.3f},
         [](const Rgb& c) { return c.r > 180 && c.g > 150 && c.b < c.g; },
         "gold offer pad"},
        // The back of its head, beside the sun's highlight on top.
        {"Overdog/Model/Head",
         {0.3f, 0, -0.3f},
         [](const Rgb& c) { return c.r > 120 && c.r > c.g + 30 && c.g > c.b + 20; },
         "orange overdog"},
    };
    for (const Expect& part : parts) {
        const platform::Vector3 at = ScreenPoint(part.path, part.offset);
        // A point behind the camera can still project into the frame, hence the check on z. The
        // other limits are the 540 by 960 picture, tested before the pixel is read.
        ASSERT_TRUE(at.z > 0 && at.x > 0 && at.x < 540 && at.y > 0 && at.y < 960)
            << part.path << " on screen";
        const Rgb c = Pixel(*image, at);
        EXPECT_TRUE(part.looks(c)) << part.path << " should look " << part.what << " but is " << Describe(c);
    }

    // Stage unit 4 is on offer with 80 paid in: its tag reads the rest in gold on dark.
    platform::GameObject* tag = Scene().Find("PriceTag4");
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(tag->GetComponent<ClubPriceTag>()->Shown());
    // The unit costs 250, and 250 - 80 leaves 170.
    EXPECT_EQ(tag->GetComponent<ClubPriceTag>()->Unit->PriceText->GetText(), "$170");
    const platform::Rect rect = tag->GetComponent<platform::RectTransform>()->GetScreenRect();
    int gold = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
            const std::uint8_t* p = image->At(x, y);
            // Counts bright yellowish pixels within the tag: 255,200,50 adds one, a dark
            // background pixel adds none.
            gold += p[0] > 200 && p[1] > 150 && p[2] < 100 ? 1 : 0;
        }
    EXPECT_GT(gold, 150) << "the digits of the price";
    // The bought dance unit shows its doll (yellow hair) on the podium.
    const platform::Vector3 hair = ScreenPoint("DanceArea/Unit2/DollPosition/ClubDoll/Hair");
    const Rgb hairColour = Pixel(*image, hair);
    // Unit 1's pink would fail here, so this also shows that the second Dance record reached unit
    // 2.
    EXPECT_TRUE(hairColour.r > 150 && hairColour.g > 120 && hairColour.b < hairColour.g - 50)
        << "the placed doll's hair: " << Describe(hairColour);
    // A locked unit shows no price.
    EXPECT_FALSE(Scene().Find("PriceTag8")->GetComponent<ClubPriceTag>()->Shown());
}

TEST_F(ClubScreenshotTest, CloserTheOverdogShowsTheDollsItCarries) {
    auto image = Shoot({2.5f, 5, -7});
    if (!image) GTEST_SKIP() << "no OpenGL context can be made here";
    const Overdog& dog = *run.app->GetEngine()->FindObjectOfType<Overdog>();
    // Must stop the test on a mismatch: with an empty list the loop below would pass without
    // looking at anything.
    ASSERT_EQ(dog.Dolls.size(), 2u);  // the saved one and the run's doll
    const platform::Camera& camera = *platform::Camera::Main(*run.app->GetEngine());
    for (const platform::GameObject* doll : dog.Dolls) {
        const platform::Vector3 at =
            camera.WorldToScreenPoint(doll->GetTransform().Find("Dress")->Position());
        ASSERT_TRUE(at.z > 0 && at.x > 0 && at.x < 540 && at.y > 0 && at.y < 960);
        const Rgb c = Pixel(*image, at);
        // Red has to stand well above green: 220,80,140 passes, a grey 160,150,150 does not.
        EXPECT_TRUE(c.r > 150 && c.r > c.g + 60) << "a carried doll's dress: " << Describe(c);
    }
}

}  // namespace
