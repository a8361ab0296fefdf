// The club's labels as the player reads them, through the real program: a club of bought units holding
// dolls beside units still on offer, seen from the idle camera with the overdog at the entrance, on the
// tip box and up among the units. The dolls' life gauges, the units' price tags and the tip box's label
// stand clear of each other, the tip box's label keeps off the overdog's face, and every club label is
// drawn under the interface's panels. None of them stands over the level and money counters at the top.
// The labels and the floor pointer stay where they are seen: clear of the joystick's ring and of the
// banner at the bottom.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ClubVisitSupport.h"
#include "app/DollClubHost.h"
#include "club/Overdog.h"
#include "content/ClubBuilder.h"
#include "content/ClubOverdogBuilder.h"
#include "content/ClubPointer.h"
#include "content/ClubPriceTag.h"
#include "content/ClubScreenTag.h"
#include "content/GameSceneBuilder.h"
#include "content/InterfaceBuilder.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "doll/UIDollHP.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace app;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// The game, entering the club 0.5 s after the game scene is up.
class ClubHost final : public GameHost {
public:
    std::string Name() const override { return "game"; }
    void Start(platform::Engine& engine, const HostContext& context) override {
        mGame.Start(engine, context);
        // Registered after mGame.Start, this builder runs the ordinary GameSceneBuilder::Build
        // itself and only then looks up the manager, which does not exist before the scene is
        // built.
        engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE, [](platform::Scene& scene) {
            GameSceneBuilder::Build(scene);
            GameManager* game = scene.FindObjectOfType<GameManager>(true);
            // The club is entered by a direct IdleEntered call, with no level played first.
            // Whatever reads the club must let more than this 0.5 s pass: the scripts below open
            // with "wait 3", and the sort order test runs for 1.5 s.
            game->Invoke("EnterClub", 0.5f, [game] { game->IdleEntered(); });
        });
    }
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override {
        mGame.DumpState(engine, dump);
    }

private:
    DollClubHost mGame;
};

// Mixed: dance with two dolls and a unit on offer; stage, bar and hot tub with one doll beside one unit
// on offer. Otherwise every unit holds a doll.
void StoreClub(const std::string& dir, bool mixed) {
    // Both strings are the tail of a unit's JSON object without its opening brace. Their last
    // brace closes DollData, not the unit; the lambda below adds the front and the final brace.
    const std::string doll =
        R"("RemainingHp":10,"HasDoll":true,"IsDeath":false,"DollData":{"BodyChunks":[],"HairType":1,"HairColor":2})";
    const std::string offer =
        R"("RemainingHp":0,"HasDoll":false,"IsDeath":false,"DollData":{"BodyChunks":[],"HairType":0,"HairColor":0})";
    // unit(3, doll) gives {"UnlockState":3,"DepositedPrice":0,"RemainingHp":10,...}. A missing or
    // doubled brace in either tail would spoil the whole area's record.
    auto unit = [](int state, const std::string& rest) {
        return "{\"UnlockState\":" + std::to_string(state) + ",\"DepositedPrice\":0," + rest + "}";
    };
    // State 3 goes with a doll and state 1 with a unit on offer. When mixed is false, onOffer is
    // the same text as bought, so each area keeps its number of units (three in Dance, two in the
    // others) and only their contents change.
    const std::string bought = unit(3, doll), onOffer = mixed ? unit(1, offer) : bought;
    const std::vector<std::pair<std::string, std::string>> areas{
        {"Dance", bought + "," + bought + "," + onOffer},
        {"Stage", bought + "," + onOffer},
        {"Bar", bought + "," + onOffer},
        {"HotTub", onOffer + "," + bought}};
    // Each record is written by a run of the prefs command on the same data folder, so this has to
    // finish before the game is started there. The ASSERT macros return from the function on
    // failure, which is why it must be void.
    for (const auto& [area, units] : areas)
        ASSERT_EQ(RunProgram({"prefs", "--data-dir", dir, "set-string", area, "{\"Data\":[" + units + "]}"}).status,
                  0);
    ASSERT_EQ(RunProgram({"prefs", "--data-dir", dir, "set-string", "TipBoxData", R"({"CurrentTipValue":300})"})
                  .status,
              0);
}

// The name goes into the failure messages, and the overdog's face check also picks out the tip
// box's label by it, so the text set in ShownLabels and the one compared there must stay the same.
struct Label {
    std::string name;
    platform::Rect rect;
};

// The comparisons are strict, so rectangles that only touch do not overlap: with x 0, width 10
// against x 10, width 10 the test 10 < 0 + 10 fails. Both rectangles must be in the same screen
// pixels.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Gathers the three kinds of label into one list, so that the test can compare them across kinds.
// Each kind has its own sign of being shown, and hidden ones are left out because their rectangles
// would give overlaps nobody sees.
std::vector<Label> ShownLabels(platform::Scene& scene) {
    std::vector<Label> shown;
    for (ClubPriceTag* tag : scene.FindObjectsOfType<ClubPriceTag>())
        if (tag->Shown())
            shown.push_back({tag->GetGameObject().Name(),
                             tag->Label->GetComponent<platform::RectTransform>()->GetScreenRect()});
    for (UIDollHP* gauge : scene.FindObjectsOfType<UIDollHP>())
        if (gauge->GaugeCanvas && gauge->GaugeCanvas->ActiveInHierarchy() && gauge->Gauge)
            shown.push_back({"gauge", gauge->Gauge->GetScreenRect()});
    for (ClubScreenTag* tag : scene.FindObjectsOfType<ClubScreenTag>())
        if (tag->Label && tag->Label->ActiveInHierarchy())
            shown.push_back({"tip box label", tag->Label->GetComponent<platform::RectTransform>()->GetScreenRect()});
    return shown;
}

// The overdog's head on the screen: the box around its sphere.
platform::Rect FaceOf(platform::Scene& scene) {
    Overdog* overdog = scene.FindObjectOfType<Overdog>();
    platform::Transform* head =
        overdog ? overdog->GetTransform().Find(std::string(ClubOverdogBuilder::MODEL) + "/Head") : nullptr;
    const platform::Camera* camera = platform::Camera::Main(scene.GetEngine());
    if (!head || !camera) return {};
    const platform::Vector3 centre = head->Position();
    // In world units and fixed here, not read from the head, so it has to be changed along with
    // the model's head.
    const float radius = 0.55f;
    const platform::Vector3 middle = camera->WorldToScreenPoint(centre);
    const platform::Vector3 top = camera->WorldToScreenPoint(centre + platform::Vector3{0, radius, 0});
    // The height on the screen between the head's centre and a point one radius above it serves as
    // the radius in pixels. With the centre at y 500 and the upper point at y 530, r is 30 and the
    // box is 60 by 60 around the centre.
    const float r = std::abs(top.y - middle.y);
    return {middle.x - r, middle.y - r, 2 * r, 2 * r};
}

// Where the joystick's ring rests (in the middle of its touch area), and the banner's strip.
platform::Rect RestingRing(platform::Scene& scene) {
    const platform::Transform* area =
        scene.Find(ClubBuilder::OVERLAY)->GetTransform().Find(ClubBuilder::JOYSTICK);
    const platform::Transform* ring = area ? area->Find(std::string(ClubBuilder::JOYSTICK) + " Ring") : nullptr;
    if (!ring) return {};
    const platform::Rect a = area->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect();
    const platform::Rect r = ring->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect();
    // Only the ring's size is taken from the ring; its place is worked out from the touch area, so
    // it does not matter where the script left the ring. An area 540 wide from x 0 with a ring 160
    // wide puts it at x 190.
    return {a.x + (a.width - r.width) / 2, a.y + (a.height - r.height) / 2, r.width, r.height};
}

platform::Rect Banner(platform::Scene& scene) {
    const platform::Camera* camera = platform::Camera::Main(scene.GetEngine());
    const platform::TestAdNetwork& ads = platform::TestAdNetwork::Get(scene.GetEngine());
    if (!camera || !ads.BannerShown()) return {};
    // Screen y counts up from the bottom edge, so a strip starting at y 0 lies along the bottom.
    // Its height comes from the ad network already in pixels and needs no scaling.
    return {0, 0, static_cast<float>(camera->PixelWidth()), static_cast<float>(ads.BannerPixelHeight())};
}

TEST(ClubLabelLayout, GaugesPriceTagsAndTheTipLabelStandClearOfEachOtherAndOfTheOverdogsFace) {
    // The moves are script lines put between the opening and closing waits, so each must end with
    // a line break. A longer or shorter wait after the joystick line changes where the overdog
    // stops, and with it what the case covers.
    const struct {
        const char* where;
        bool mixed;
        const char* moves;
    } cases[] = {
        {"at the entrance", true, ""},
        {"on the tip box", true, "joystick -1 0\nwait 1.4\njoystick release\n"},
        {"among the units", true, "joystick 0.4 1\nwait 1.6\njoystick release\n"},
        {"every unit holding a doll, at the entrance", false, ""},
        {"every unit holding a doll, among the units", false, "joystick -0.4 1\nwait 1.6\njoystick release\n"},
        {"on the dance unit by the tip box", true, "joystick -0.88 0.47\nwait 1.25\njoystick release\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // A new folder for each case keeps the club saved by one run from being loaded by the
        // next.
        TempFolder folder;
        const std::string dir = folder.Path().string();
        StoreClub(dir, c.mixed);
        const std::string script = folder.File("club.txt", std::string("wait 3\n") + c.moves + "wait 1.5\n");
        auto run = RunProgram({"--headless", "--size", "540x960", "--data-dir", dir, "--script", script},
                              [](const AppOptions&) { return std::make_unique<ClubHost>(); });
        // This must come before the scene is read: when the arguments are refused, RunProgram
        // returns with no App at all. After a good run the App still holds the engine, so the
        // labels are measured as the last frame left them.
        ASSERT_EQ(run.status, 0) << run.err;
        platform::Scene& scene = *run.app->GetEngine()->GetScene(SceneLoader::GAME_SCENE);
        const std::vector<Label> labels = ShownLabels(scene);
        // Without a least number the loops below would pass on an empty list. The mixed club
        // stores five dolls and four units on offer, the full one nine dolls, so four leaves room
        // for some being out of view.
        EXPECT_GE(labels.size(), 4u) << "gauges and price tags in view";
        // Starting j after i compares each pair once and no label with itself; four labels make
        // six comparisons.
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(Overlap(labels[i].rect, labels[j].rect))
                    << labels[i].name << " at " << labels[i].rect.x << ", " << labels[i].rect.y << " and "
                    << labels[j].name << " at " << labels[j].rect.x << ", " << labels[j].rect.y;
        // Filled in the order of the names below, level first and money second; the check after
        // the loop relies on those positions.
        std::vector<platform::Rect> counters;
        for (const char* counter : {"IdlePanel/LevelNumber", "IdlePanel/CoinBadge"}) {
            const platform::GameObject* interface = scene.Find(InterfaceBuilder::CANVAS);
            ASSERT_NE(interface, nullptr);
            const platform::Transform* piece = interface->GetTransform().Find(counter);
            ASSERT_NE(piece, nullptr) << counter;
            const platform::GameObject* shown = &piece->GetGameObject();
            // A hidden counter would prove nothing about what the player sees, so it has to be
            // active before its rectangle counts.
            ASSERT_TRUE(shown->ActiveInHierarchy()) << counter;
            const platform::Rect at = shown->GetComponent<platform::RectTransform>()->GetScreenRect();
            counters.push_back(at);
            for (const Label& label : labels)
                EXPECT_FALSE(Overlap(label.rect, at)) << label.name << " at " << label.rect.x << ", "
                                                      << label.rect.y << " over " << counter;
        }
        // The level's label has room for a level in the hundreds beside the money.
        EXPECT_FALSE(Overlap(counters[0], counters[1])) << "the level's label runs into the money badge";
        const platform::TestAdNetwork& ads = platform::TestAdNetwork::Get(*run.app->GetEngine());
        // Banner returns an empty rectangle when no banner is up, and the overlap checks would
        // then have nothing to find.
        ASSERT_TRUE(ads.BannerShown());
        // The ring must stay first: the failure message tells the two apart by comparing the
        // address of cover with the start of this array.
        const platform::Rect bottom[] = {RestingRing(scene), Banner(scene)};
        for (const platform::Rect& cover : bottom)
            for (const Label& label : labels)
                EXPECT_FALSE(Overlap(label.rect, cover))
                    << label.name << " at " << label.rect.x << ", " << label.rect.y << " under the "
                    << (&cover == bottom ? "joystick's ring" : "banner");
        const platform::Rect face = FaceOf(scene);
        // FaceOf gives an empty rectangle when the head or the camera is not found; this stops
        // such a result from passing as a clear face.
        ASSERT_GT(face.width, 0);
        for (const Label& label : labels) {
            // Only the tip box's label is held to this rule; gauges and price tags may cross the
            // face.
            const bool tipLabel = label.name == "tip box label";
            EXPECT_FALSE(tipLabel && Overlap(label.rect, face)) << "the tip box's label over the overdog's face";
        }
    }
}

TEST(ClubLabelLayout, TheClubsLabelsAndJoystickAreDrawnUnderTheInterface) {
    TempFolder folder;
    auto run = RunProgram({"--headless", "--data-dir", folder.Path().string(), "--seconds", "1.5"},
                          [](const AppOptions&) { return std::make_unique<ClubHost>(); });
    ASSERT_EQ(run.status, 0) << run.err;
    platform::Scene& scene = *run.app->GetEngine()->GetScene(SceneLoader::GAME_SCENE);
    const platform::GameObject* interface = scene.Find(InterfaceBuilder::CANVAS);
    ASSERT_NE(interface, nullptr);
    // The interface's own sort order is the measure, so the panels can be renumbered as long as
    // the club's canvases stay strictly below them.
    const int panels = interface->GetComponent<platform::Canvas>()->SortOrder;
    int club = 0;
    for (platform::Canvas* canvas : scene.FindObjectsOfType<platform::Canvas>(true)) {
        const std::string name = canvas->GetGameObject().Name();
        if (name == "ClubOverlay" || name == "HPGaugeCanvas" || name == "TipBoxLabelCanvas") {
            ++club;
            EXPECT_LT(canvas->SortOrder, panels) << name;
        }
    }
    // The canvases are matched by name, so after a renaming the loop could check nothing; the
    // count makes that fail.
    EXPECT_GE(club, 3) << "the overlay, the gauges' and the tip box label's canvases";
}

// The screen box of the pointer's ring and arrowheads (the glow under them fades out at its edge).
platform::Rect PointerOnScreen(platform::Scene& scene) {
    const platform::GameObject* pointer = scene.Find(ClubBuilder::POINTER);
    const platform::Camera* camera = platform::Camera::Main(scene.GetEngine());
    if (!pointer || !camera) return {};
    // The limits start inside out, so the first projected corner replaces all four. If no renderer
    // counts, left stays greater than right and the empty rectangle below is returned.
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    for (const platform::Renderer* renderer : pointer->GetComponentsInChildren<platform::Renderer>()) {
        if (!renderer->IsVisible() || renderer->GetGameObject().Name() == "Glow") continue;
        const platform::Bounds b = renderer->WorldBounds();
        // The three bits of corner choose Min or Max on x, y and z: corner 5 (binary 101) is
        // Max.x, Min.y, Max.z. All eight are projected because any of them may be the outermost on
        // the screen.
        for (int corner = 0; corner < 8; ++corner) {
            const platform::Vector3 p = camera->WorldToScreenPoint({corner & 1 ? b.Max.x : b.Min.x,
                                                                    corner & 2 ? b.Max.y : b.Min.y,
                                                                    corner & 4 ? b.Max.z : b.Min.z});
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    if (left > right) return {};
    return {left, bottom, right - left, top - bottom};
}

TEST(ClubPointerLayout, TheWayOutIsShownClearOfTheJoystickAndTheBanner) {
    // The same shape of screen at twice the pixels, which shows that the layout holds when
    // everything is scaled.
    for (const char* size : {"540x960", "1080x1920"}) {
        SCOPED_TRACE(size);
        TempFolder folder;
        // The saved data gets a subfolder, apart from the script file written beside it.
        const auto data = folder.Path() / "data";
        // No money to spend: once the run's doll is in the dance unit 1 only the way out is left, and
        // the overdog walks back to the entrance, where the way out is at the bottom of the screen.
        test_support::PrepareSavings(data, 0);
        // The second walk is the first with both signs turned and the same 1.23 s, so it leads
        // back to where the first began. The 0.8 s between them is spent standing at the unit.
        const std::string script = folder.File(
            "visit.txt", test_support::LevelOneIntoTheClub() + test_support::Walk(-0.88f, 0.474f, 1.23f) +
                             "wait 0.8\n" + test_support::Walk(0.88f, -0.474f, 1.23f) + "wait 1\n");
        // No host maker is passed, unlike in the tests above: the script plays level one and comes
        // to the club the way a player does.
        auto run = RunProgram({"--headless", "--size", size, "--data-dir", data.string(), "--script", script});
        ASSERT_EQ(run.status, 0) << run.err;
        const ClubPointer* aim = run.app->GetEngine()->FindObjectOfType<ClubPointer>(true);
        ASSERT_NE(aim, nullptr);
        // The position is only worth measuring while the pointer marks the way out; with another
        // aim the checks below would be about a different spot.
        ASSERT_EQ(aim->CurrentAim(), ClubPointer::Aim::Exit);
        platform::Scene& scene = *run.app->GetEngine()->GetScene(SceneLoader::GAME_SCENE);
        const platform::Rect pointer = PointerOnScreen(scene);
        ASSERT_GT(pointer.width, 0) << "the pointer is drawn";
        const platform::Camera* camera = platform::Camera::Main(scene.GetEngine());
        EXPECT_GE(pointer.y, 0) << "the pointer is on the screen";
        EXPECT_LE(pointer.y + pointer.height, static_cast<float>(camera->PixelHeight()));
        const platform::Rect stick = RestingRing(scene);
        EXPECT_FALSE(Overlap(pointer, stick)) << "the pointer from " << pointer.y << " to "
                                              << pointer.y + pointer.height << " under the joystick's ring from "
                                              << stick.y << " to " << stick.y + stick.height;
        ASSERT_TRUE(platform::TestAdNetwork::Get(*run.app->GetEngine()).BannerShown());
        const platform::Rect banner = Banner(scene);
        EXPECT_FALSE(Overlap(pointer, banner))
            << "the pointer from " << pointer.y << " under the banner up to " << banner.y + banner.height;
    }
}

}  // namespace
