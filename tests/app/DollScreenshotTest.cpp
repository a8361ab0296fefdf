// Pictures of the doll from the run camera: they are written to doll-shots/ in the test's working
// folder (the build's tests folder) to be looked at, and checked for what must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "app/GameHost.h"
#include "render/PngFile.h"
#include "content/DollBuilder.h"
#include "content/DollLayout.h"
#include "core/GameManager.h"
#include "doll/BodyPart.h"
#include "doll/BodyRig.h"
#include "doll/Player.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureFactory.h"
#include "platform/scene/Scene.h"
#include "platform/util/EnumTraits.h"

using namespace app;

namespace {

// Start registers and loads the scene under this name, and ShotDoll looks it up by the same one.
constexpr const char* SCENE = "DollShot";

// Keeps the camera at its offset from the doll's hips, as the run camera follows.
class FollowHips : public platform::Component {
public:
    // Keeps a pointer to the hips, not a copy of their position, so the doll must outlive this
    // component's updates.
    FollowHips(const platform::Transform& hips, platform::Vector3 offset) : mHips(&hips), mOffset(offset) {}
    // Follows the hips in x and z only; the height is the offset's own y, so the bobbing of a run
    // does not shake the picture. With hips at (0, 0.9, 5) and the offset (0, 3.1, -4.3) the
    // camera stands at (0, 3.1, 0.7).
    void LateUpdate() override {
        const platform::Vector3 at = mHips->Position();
        GetTransform().SetPosition({at.x + mOffset.x, mOffset.y, at.z + mOffset.z});
    }

private:
    const platform::Transform* mHips;
    platform::Vector3 mOffset;
};
constexpr platform::Color SKY{0.72f, 0.85f, 0.98f, 1};

// One doll on a strip of track under a sun, and a camera behind and above her as the run camera
// stands, looking down the track. `pose` changes the doll before the picture.
class DollShotHost final : public GameHost {
public:
    using Pose = std::function<void(Player&)>;
    // An empty pose is allowed and leaves the doll as she was built; the offset is counted from
    // the doll, the angles are in degrees.
    DollShotHost(Pose pose, platform::Vector3 cameraOffset, platform::Vector3 cameraEuler)
        : mPose(std::move(pose)), mOffset(cameraOffset), mEuler(cameraEuler) {}

    std::string Name() const override { return "doll-shot"; }
    void Start(platform::Engine& engine, const HostContext&) override {
        // The template has to be registered before the scene is loaded, because Build makes the
        // doll from it. The builder captures `this`, so the host must still be alive when the
        // scene is built.
        DollBuilder::RegisterTemplate(engine.Templates(), DollLayout::Default());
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
        GameObject& ground = scene.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, 0, 10});
        auto material = std::make_shared<Material>("Track", Color::White());
        material->SetTexture(Material::BASE_MAP, TextureFactory::Checker(Color{0.97f, 0.93f, 0.96f},
                                                                         Color{0.99f, 0.78f, 0.87f}, 8));
        // The ground is only drawn; the Floor object below is what carries the collider.
        ground.AddComponent<MeshRenderer>(MeshFactory::Plane(5, 40, 4), material).ShadowCasting = false;
        GameObject& floor = scene.CreateObject("Floor");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, level with the drawn
        // track.
        floor.GetTransform().SetPosition({0, -0.5f, 10});
        floor.AddComponent<BoxCollider>().SetSize({5, 1, 40});
        GameObject& managers = scene.CreateObject("GameManager");
        auto& gameManager = managers.AddComponent<GameManager>();
        GameObject* doll = scene.Instantiate(DollBuilder::TEMPLATE);
        Player& player = *doll->GetComponent<Player>();
        // Comes before the pose, since some poses call GetGameManager() on the player to start the
        // run.
        player.Initialize(gameManager);
        if (mPose) mPose(player);
        GameObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag(Camera::MAIN_CAMERA_TAG);
        camera.GetTransform().SetPosition(doll->GetTransform().Position() + mOffset);
        camera.GetTransform().SetEulerAngles(mEuler);
        // The hips are taken from the doll made above. From its first LateUpdate this replaces the
        // position set two steps earlier, while the angles stay as given.
        camera.AddComponent<FollowHips>(*player.Pelvis, mOffset);
        auto& cam = camera.AddComponent<Camera>();
        cam.FieldOfView = 60;
        cam.BackgroundColor = SKY;
    }

    Pose mPose;
    platform::Vector3 mOffset, mEuler;
};

// From 3.1 up, a view tilted 26 degrees down meets the floor about 6.4 ahead (3.1 / tan 26), which
// is some 2 in front of the doll when the camera is 4.3 behind her.
const platform::Vector3 RUN_CAMERA{0, 3.1f, -4.3f};
const platform::Vector3 RUN_CAMERA_TURN{26, 0, 0};

class DollScreenshotTest : public ::testing::Test {
protected:
    // Runs a whole program for one picture and reads the PNG back. The result is empty when no
    // OpenGL context can be made, with skipReason set, or when the file cannot be read, which is
    // also recorded as a failure. Callers that ignore the result still get the checks on exit
    // status and file.
    std::optional<Image> Shoot(const std::string& name, DollShotHost::Pose pose, float seconds = 1.0f,
                               platform::Vector3 offset = RUN_CAMERA,
                               platform::Vector3 euler = RUN_CAMERA_TURN) {
        std::filesystem::create_directories("doll-shots");
        const std::string file = "doll-shots/" + name + ".png";
        // Drops the previous program first. Assigning the new run directly would keep the old one
        // alive until the new one had finished.
        run = {};
        run = test_support::RunProgram(
            {"--headless", "--screenshot", file, "--time", std::to_string(seconds)},
            [=](const AppOptions&) { return std::make_unique<DollShotHost>(pose, offset, euler); });
        if (run.err.find("screenshots cannot be taken") != std::string::npos) {
            skipReason = run.err;
            return std::nullopt;
        }
        // EXPECT and not ASSERT, because the fatal kind returns without a value and cannot be used
        // in a function that returns one.
        EXPECT_EQ(run.status, 0) << run.err;
        auto image = PngFile::Read(file);
        EXPECT_TRUE(image) << "no PNG at " << file;
        return image;
    }

    // Needs a Shoot before it, and gives null if the scene is not there. The doll belongs to that
    // run, so the pointer is dead after the next Shoot.
    Player* ShotDoll() const {
        platform::Scene* scene = run.app->GetEngine()->GetScene(SCENE);
        return scene ? scene->FindObjectOfType<Player>() : nullptr;
    }

    // Kept after the picture so that tests can ask the live scene about the same moment.
    test_support::Run run;
    std::string skipReason;
};

struct Rgb {
    int r, g, b;
};

// Cuts the fractions off and does not check the bounds; callers must pass a point inside the
// picture.
Rgb PixelAt(const Image& image, float x, float y) {
    const std::uint8_t* p = image.At(static_cast<int>(x), static_cast<int>(y));
    return {p[0], p[1], p[2]};
}

bool IsSky(const Rgb& c) {
    // SKY comes to (183, 216, 249) in bytes. Each channel may be up to 5 off, so a red of 178 to
    // 188 still passes.
    return std::abs(c.r - static_cast<int>(SKY.r * 255)) < 6 &&
           std::abs(c.g - static_cast<int>(SKY.g * 255)) < 6 &&
           std::abs(c.b - static_cast<int>(SKY.b * 255)) < 6;
}

// Pixels close to a colour, with room for light and shade.
int CountLike(const Image& image, const platform::Color& colour, int tolerance) {
    int count = 0;
    // Four bytes a pixel, with alpha ignored. An empty picture counts 0.
    for (std::size_t i = 0; i + 3 < image.Rgba.size(); i += 4) {
        const int dr = image.Rgba[i] - static_cast<int>(colour.r * 255);
        const int dg = image.Rgba[i + 1] - static_cast<int>(colour.g * 255);
        const int db = image.Rgba[i + 2] - static_cast<int>(colour.b * 255);
        // All three channels must be within the tolerance, and the limit itself is outside: with
        // 40, a difference of 39 counts and 40 does not.
        if (std::abs(dr) < tolerance && std::abs(dg) < tolerance && std::abs(db) < tolerance) ++count;
    }
    return count;
}

void TurnToCamera(Player& player) {
    // The camera stands behind her, so half a turn shows her face.
    player.GetTransform().SetLocalEulerAngles({0, 180, 0});
}

}  // namespace

TEST_F(DollScreenshotTest, DollIsDrawnWhereTheRunCameraPutsHer) {
    auto image = Shoot("back", {});
    if (!image) GTEST_SKIP() << "no OpenGL context can be made here: " << skipReason;
    Player* player = ShotDoll();
    ASSERT_NE(player, nullptr);
    // The camera of the run that made the picture, so its projection fits the pixels.
    const platform::Camera* camera = platform::Camera::Main(*run.app->GetEngine());
    ASSERT_NE(camera, nullptr);
    // The hips, the chest and the head each cover their screen point; the sky is beside her head.
    const platform::Transform* head =
        &player->GetBodyPart(BodyParts::Head)->RelatedBodyRigs.front()->GetTransform();
    // The hips must stay first, as the loop tells them from the others by address. The chest is
    // 0.25 above the hips in world space; the last point is given in the head's own space and
    // turns with it.
    const platform::Vector3 points[] = {player->Pelvis->Position(),
                                        player->Pelvis->Position() + platform::Vector3{0, 0.25f, 0},
                                        head->TransformPoint({0, 0.22f, 0})};
    // Taken by reference: a copy would have another address, and the hips would never be
    // recognised.
    for (const platform::Vector3& world : points) {
        const platform::Vector3 at = camera->WorldToScreenPoint(world);
        // A positive z means in front of the camera. The bounds also protect PixelAt, which does
        // not check them.
        ASSERT_TRUE(at.z > 0 && at.x > 0 && at.x < image->Width && at.y > 0 && at.y < image->Height);
        const Rgb c = PixelAt(*image, at.x, at.y);
        EXPECT_FALSE(IsSky(c)) << "the doll covers " << at.x << "," << at.y;
        // Not the pink and white track either: her blue shorts on the hips, warm skin or her top
        // above them.
        if (&world == &points[0])
            EXPECT_GT(c.b, c.r) << "her shorts are painted on the hips at " << at.x << "," << at.y;
        else
            EXPECT_GT(c.r, c.b) << "skin is warm at " << at.x << "," << at.y;
    }
    // Screen y grows upwards here, so adding 22% of the height goes above her head. In a picture
    // 1000 high, 700 becomes 920, while 900 would become 1120 and is held at the last row, 999.
    const platform::Vector3 head2d = camera->WorldToScreenPoint(head->TransformPoint({0, 0.22f, 0}));
    EXPECT_TRUE(
        IsSky(PixelAt(*image, head2d.x, std::min(head2d.y + image->Height * 0.22f, image->Height - 1.0f))));
}

TEST_F(DollScreenshotTest, LooksThatChangeTheDollShowInThePicture) {
    const DollLayout layout = DollLayout::Default();
    // The undressed-up doll is the baseline: later pictures are compared with how much of a colour
    // it already shows.
    auto plain = Shoot("front", TurnToCamera);
    if (!plain) GTEST_SKIP() << "no OpenGL context can be made here: " << skipReason;
    Shoot("closeup", TurnToCamera, 1.0f, {0, 1.45f, -2.2f}, {6, 0, 0});

    // Each entry pairs a change to the doll with the colour that should then appear more often.
    // Add a look here and it gets its own picture and check.
    struct Look {
        const char* name;
        DollShotHost::Pose pose;
        platform::Color colour;  // a colour the look brings
    };
    const platform::Color red = layout.Garments[static_cast<int>(ClothType::RedDress)];
    const Look looks[] = {
        {"garment",
         [](Player& p) {
             TurnToCamera(p);
             p.SetDress(ClothType::RedDress);
         },
         red},
        {"dirty",
         [](Player& p) {
             TurnToCamera(p);
             // Dirt is put on four times before the picture, to leave enough of its colour to
             // count.
             for (int i = 0; i < 4; ++i) p.SetDirt();
         },
         layout.Dirt},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        auto image = Shoot(look.name, look.pose);
        ASSERT_TRUE(image);
        // Compared with the baseline because skin or track may already come near the colour: with
        // 120 such pixels in the plain picture, more than 420 are needed here.
        EXPECT_GT(CountLike(*image, look.colour, 40), CountLike(*plain, look.colour, 40) + 300);
    }

    // A cut arm takes skin off the picture.
    auto cut = Shoot("cut-arm", [](Player& p) {
        TurnToCamera(p);
        p.GetBodyPart(BodyParts::LeftArm)->DeactivatePart(BodyPartArea::Hand);
    });
    ASSERT_TRUE(cut);
    const platform::Color skin = layout.SkinTones[static_cast<int>(SkinTone::Default)];
    // Works the other way round: the cut must remove more than 100 skin-like pixels, so 5000 in
    // the plain picture has to fall below 4900.
    EXPECT_LT(CountLike(*cut, skin, 45), CountLike(*plain, skin, 45) - 100);

    // Every hair style is a shape of its own seen from behind, as the run camera sees her.
    std::set<std::vector<std::uint8_t>> styles;
    // Counts on the hair types running from 0 without gaps, with MAX after the last.
    for (int h = 0; h < static_cast<int>(HairType::MAX); ++h) {
        auto image =
            Shoot("hair-" + std::to_string(h), [h](Player& p) { p.SetHair(static_cast<HairType>(h)); }, 1.0f,
                  {0, 1.75f, -1.9f}, {8, 0, 0});
        ASSERT_TRUE(image);
        // The set holds whole pictures, so two styles that look exactly alike become one entry and
        // the size check below fails.
        styles.insert(image->Rgba);
    }
    EXPECT_EQ(styles.size(), static_cast<std::size_t>(HairType::MAX));

    // Garments at her largest hips and breasts, close up from the front and the side, to be looked
    // at; their colours show either way.
    const auto largest = [](Player& p) {
        // Hip size is set on the pelvis and both legs, breast size on the pelvis alone.
        for (BodyParts part : {BodyParts::Pelvis, BodyParts::LeftLeg, BodyParts::RightLeg})
            p.GetBodyPart(part)->IncreaseSizeOfBodyPart(SizableArea::Hips, BodyPartSize::Large);
        p.GetBodyPart(BodyParts::Pelvis)->IncreaseSizeOfBodyPart(SizableArea::Breasts, BodyPartSize::Large);
    };
    // The first garment of each list is the one whose colour is checked, so a list must not be
    // empty and should start with a piece that shows from the front and the side.
    const std::pair<const char*, std::vector<ClothType>> outfits[] = {
        {"dress", {ClothType::PinkDress, ClothType::Heeled}},
        {"shirt", {ClothType::TShirtBlue, ClothType::ShortsGreen, ClothType::Boots2}},
        {"bodysuit", {ClothType::BunnyPurple, ClothType::Boots1}},
        {"trousers", {ClothType::StrapRed, ClothType::Panths}}};
    for (const auto& [name, clothes] : outfits)
        for (float turn : {180.0f, 90.0f}) {
            // Each outfit is taken twice, facing the camera at 180 and side-on at 90, for example
            // large-dress.png and large-dress-side.png.
            SCOPED_TRACE(name);
            auto image = Shoot(std::string("large-") + name + (turn == 90.0f ? "-side" : ""),
                               [largest, wear = clothes, turn](Player& p) {
                                   p.GetTransform().SetLocalEulerAngles({0, turn, 0});
                                   largest(p);
                                   for (ClothType cloth : wear) p.SetDress(cloth);
                               },
                               1.0f, {0, 1.25f, -2.4f}, {6, 0, 0});
            ASSERT_TRUE(image);
            // The baseline is still the front picture from the run camera, not a close-up.
            const platform::Color colour = layout.Garments[static_cast<int>(clothes.front())];
            EXPECT_GT(CountLike(*image, colour, 40), CountLike(*plain, colour, 40) + 300);
        }

    // Running, and a skill pose at the finish.
    Shoot(
        "running", [](Player& p) { p.GetGameManager()->StartGame(); }, 2.3f);
    // From here on the pictures are for looking at; apart from what Shoot itself checks, nothing
    // is asserted about them.
    Shoot(
        "running-dressed",
        [](Player& p) {
            // Hair and clothes go on before StartGame, so she is fully dressed from the first step
            // of the run.
            p.SetHair(HairType::kakul_bagli_sac);
            p.SetHairColor(HairColors::Pink);
            p.SetDress(ClothType::TShirtGreen);
            p.SetDress(ClothType::ShortsBlue);
            p.SetDress(ClothType::Boots1);
            p.GetGameManager()->StartGame();
        },
        2.6f);
    // Running at her largest sizes in a dress, seen from her side: the skirt swings clear of the
    // legs.
    for (float seconds : {2.3f, 2.5f})
        Shoot("running-dress-side-" + std::to_string(static_cast<int>(seconds * 10)),
              [largest](Player& p) {
                  // The camera stands 2.8 to her side, turned by -90 to face her, and FollowHips
                  // carries it along the track. The time goes into the file name in tenths: 2.3
                  // gives 23 and 2.5 gives 25.
                  largest(p);
                  p.SetDress(ClothType::RedDress);
                  p.SetDress(ClothType::Heeled);
                  p.GetGameManager()->StartGame();
              },
              seconds, {2.8f, 1.2f, 0.0f}, {4, -90, 0});
    Shoot(
        "guitar",
        [](Player& p) {
            TurnToCamera(p);
            p.SetHair(HairType::sac);
            p.SetHairColor(HairColors::Yellow);
            p.SetSkill(PlayerSkills::Guitar);
        },
        1.5f);
    // Singing into her microphone, as a doll placed on the club's stage does, close up.
    Shoot(
        "sing",
        [](Player& p) {
            TurnToCamera(p);
            p.SetDollAnim(DollAnim::Sing);
        },
        1.5f, {0, 1.45f, -2.2f}, {6, 0, 0});
    // Her shoes from the side, close to the floor: sole, toe and heel.
    for (ClothType shoes : {ClothType::Heeled, ClothType::Boots1, ClothType::Boots2})
        Shoot(std::string("shoes-side-") + std::string(platform::EnumName(shoes)),
              [shoes](Player& p) {
                  // A quarter turn puts her side-on to a camera only 0.2 above the floor and 0.55
                  // away.
                  p.GetTransform().SetLocalEulerAngles({0, 90, 0});
                  p.SetDress(shoes);
              },
              1.0f, {0, 0.2f, -0.55f}, {6, 0, 0});
}
