/*
 * Tests the bridge through which the club handles real dolls: taking over the doll of the last
 * run, placing it on an anchor, showing its hit points and turning it into a record. The first
 * tests use one doll and call the bridge directly. The last one plays a club visit on a store
 * file, ends it, and starts a second game on the same file. There the dolls are compared by their
 * serialized text, so a difference in any saved part shows.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "../doll/DollFixture.h"
#include "club/AreaManager.h"
#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "club/PlayerDollBridge.h"
#include "club/UnitBase.h"
#include "content/ClubBuilder.h"
#include "content/ClubLayoutReader.h"
#include "core/Animations.h"
#include "core/JsonConverter.h"
#include "doll/PlayerSerializer.h"
#include "doll/UIDollHP.h"
#include "platform/animation/Animator.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/ui/Text.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"

namespace {

// A run doll, a serializer under the player manager and the real bridge over them.
class BridgeFixture : public DollFixture {
public:
    BridgeFixture() {
        serializer = &engine.MainScene().CreateObject("PlayerSerializer").AddComponent<PlayerSerializer>();
        serializer->Initialize(*gameManager);
        playerManager->Serializer = serializer;
    }

    PlayerSerializer* serializer = nullptr;
    // Built before the constructor body sets the player manager's serializer, so the bridge must
    // look the serializer up when it is asked and cannot hold it from the start.
    PlayerDollBridge bridge{*gameManager};
};

TEST(PlayerDollBridgeTest, TheRunsDollIsHandedOverOnceAndAGoneDollIsNoLongerCurrent) {
    BridgeFixture f;
    platform::Scene& scene = f.engine.MainScene();
    EXPECT_EQ(f.bridge.LastRunDoll(scene), f.doll);
    EXPECT_EQ(f.bridge.LastRunDoll(scene), nullptr);  // not twice before a new run doll
    scene.Destroy(*f.doll);
    // One frame lets the destruction finish before CurrentPlayer is read.
    f.engine.StepFrames(1);
    EXPECT_EQ(f.playerManager->CurrentPlayer, nullptr);
    EXPECT_EQ(f.bridge.LastRunDoll(scene), nullptr);
    // A new current doll makes the hand-over possible again; having handed one over does not block
    // the next.
    platform::GameObject* next = scene.Instantiate(DollBuilder::TEMPLATE);
    f.playerManager->CurrentPlayer = next->GetComponent<Player>();
    EXPECT_EQ(f.bridge.LastRunDoll(scene), next);
}

TEST(PlayerDollBridgeTest, APlacedDollSitsOnItsAnchorDetachedAndPerforming) {
    BridgeFixture f;
    platform::Transform& anchor = f.engine.MainScene().CreateObject("Anchor").GetTransform();
    anchor.SetPosition({3, 0, 7});
    // The lost foot costs 2 of the 10 hit points, which gives the 8 below. The doll still counts
    // as having legs, so one missing foot does not make it fly.
    f.player->DestroyBodyPart(BodyParts::RightLeg, BodyPartArea::Foot);
    f.bridge.PutPlayerAsDoll(*f.doll, anchor, DollAnim::BellyDance);
    EXPECT_EQ(f.doll->GetTransform().Parent(), &anchor);
    // A zero local position under the anchor means the doll stands at the anchor's own place, (3,
    // 0, 7).
    EXPECT_EQ(f.doll->GetTransform().LocalPosition(), platform::Vector3::Zero());
    EXPECT_EQ(f.bridge.GetHPofDoll(*f.doll), 8);
    EXPECT_TRUE(f.bridge.IsHaveLegs(*f.doll));
    f.bridge.ActivateHpUI(*f.doll, 8, 30.0f);
    f.bridge.UpdateHp(*f.doll, 3);
    EXPECT_EQ(f.player->UIDollHP->HPCount->GetText(), "3");
    f.gameManager->OnStartGame.Raise();  // a placed doll no longer runs
    // Long enough for a doll that still listened to the start event to begin its run.
    f.Run(1.5);
    EXPECT_NE(f.player->RunState(), DollRunState::Running);
    EXPECT_EQ(f.bridge.SerializePlayer(*f.doll), f.serializer->SerializePlayer(*f.player));
}

TEST(PlayerDollBridgeTest, ObjectsThatAreNoDollGetNeutralAnswers) {
    BridgeFixture f;
    platform::GameObject& thing = f.engine.MainScene().CreateObject("Thing");
    EXPECT_EQ(f.bridge.SerializePlayer(thing), DollData{});
    EXPECT_EQ(f.bridge.GetHPofDoll(thing), 0);
    // Unlike the zero hit points and the empty record, the neutral answer here is true: an object
    // is taken to have legs unless it is a doll without them.
    EXPECT_TRUE(f.bridge.IsHaveLegs(thing));
    f.bridge.SetAnimationTrigger(thing, Animations::FLY);  // nothing to play it on
}

// --- a restart of the game's club with real dolls on one store file

struct RealClubRun {
    // Builds a game on the given store file. The store is set before any manager is added, and the
    // root stays inactive until the managers, the serializer and the club are connected. Switching
    // it on earlier could start a component while a reference it needs is still null.
    explicit RealClubRun(const std::filesystem::path& file) {
        platform::DebugLog::SetEchoToStderr(false);
        GameServices::Of(engine).SetPreferenceStore(std::make_shared<platform::SqlitePreferenceStore>(file));
        DollBuilder::RegisterTemplate(engine.Templates(), DollLayout::Default());
        platform::GameObject& root = engine.MainScene().CreateObject("GameManager");
        root.SetActive(false);
        gm = &root.AddComponent<GameManager>();
        gm->RemoteConfigManager = &root.AddComponent<Brevan::RemoteConfig::RemoteConfigManager>();
        gm->JsonConverter = &root.AddComponent<JsonConverter>();
        gm->PlayerManager = &root.AddComponent<PlayerManager>();
        gm->CustomEventManager = &root.AddComponent<Brevan::Events::CustomEventManager>();
        serializer = &engine.MainScene()
                          .CreateObject("PlayerSerializer", &root.GetTransform())
                          .AddComponent<PlayerSerializer>();
        gm->PlayerManager->Serializer = serializer;
        club = ClubBuilder::Build(engine.MainScene(), *gm,
                                  ClubLayoutReader::Read(ClubLayoutReader::ClubLayoutFile()),
                                  std::make_shared<PlayerDollBridge>(*gm));
        root.SetActive(true);
        // The first frame lets the newly activated components start, so a constructed run is ready
        // for use.
        engine.StepFrames(1);
    }
    // A finished run's doll, handed to the player manager as the level set-up does.
    Player& RunDoll() {
        Player& doll = *engine.MainScene().Instantiate(DollBuilder::TEMPLATE)->GetComponent<Player>();
        doll.Initialize(*gm);
        gm->PlayerManager->CurrentPlayer = &doll;
        return doll;
    }
    // Holds the stick for the given time and then puts a zero stick in its place. Without that the
    // overdog would walk on while a test lets time pass for a purchase.
    void Walk(platform::Vector2 stick, double seconds) {
        Overdog& dog = *club.OverdogManager->Overdog;
        dog.JoystickInput = [stick] { return stick; };
        engine.AdvanceSeconds(seconds);
        dog.JoystickInput = [] { return platform::Vector2{}; };
    }
    UnitBase& Unit(int id) {
        // Returns a reference, so an unknown ID cannot be answered with null; the exception ends
        // the test instead.
        for (UnitBase* unit : club.AreaManager->AllUnits())
            if (unit->ID == id) return *unit;
        throw std::runtime_error("no unit");
    }
    platform::Engine engine;
    GameManager* gm = nullptr;
    PlayerSerializer* serializer = nullptr;
    ClubBuilder::Result club;
};

TEST(RealDollRestartTest, CarriedAndPlacedDollsAreRebuiltWithTheSameRecords) {
    // The process id in the name keeps test processes that run at the same time from sharing a
    // store file.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dollclub_real_doll_restart_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.sqlite3";
    std::string carried, placed;
    {
        // The inner block destroys this run before the second one opens the file, so what the
        // second run finds must come from the store.
        RealClubRun run(file);
        // Enough for the price of 250 of unit 4.
        run.gm->PlayerManager->CoinCountUpdated(1000);
        Player& first = run.RunDoll();
        // Hair and colour are set so that this record differs from the second doll's and a swap of
        // the two would show.
        first.SetHair(HairType::sac);
        first.SetHairColor(HairColors::Yellow);
        carried = platform::ToJson(run.serializer->SerializePlayer(first));
        run.gm->IdleEntered();
        Player& second = run.RunDoll();
        second.DestroyBodyPart(BodyParts::LeftArm, BodyPartArea::Hand);
        second.GetBodyPart(BodyParts::Pelvis)->GetChunk(BodyPartArea::Main)->SetDirt(DirtType::Level2);
        placed = platform::ToJson(run.serializer->SerializePlayer(second));
        run.gm->IdleEntered();
        ASSERT_EQ(run.club.OverdogManager->Overdog->Dolls.size(), 2u);
        // The stick has length 1 (0.36 + 0.64), so this is full speed on a slant towards the unit.
        run.Walk({0.6f, 0.8f}, 0.7);
        run.engine.AdvanceSeconds(6);  // unit 4 (stage, 250) is bought
        // The overdog is already standing on the unit when it is bought; it steps off so that
        // coming back counts as a new entry.
        run.Walk({0, -1}, 0.5);
        run.Walk({0, 1}, 0.5);  // back onto it: the last doll goes in
        run.engine.AdvanceSeconds(0.2);
        ASSERT_TRUE(run.Unit(4).UnitData.HasDoll);
        // The overdog gives away its last doll first, so the second goes to the unit and the first
        // stays on board.
        ASSERT_EQ(run.Unit(4).CurrentDoll(), &second.GetGameObject());
        // The lost hand costs 2 of 10 hit points; the dirt costs none.
        EXPECT_EQ(run.Unit(4).UnitData.RemainingHp, 8);
        EXPECT_EQ(platform::ToJson(run.Unit(4).UnitData.DollData), placed);
    }
    RealClubRun again(file);
    UnitBase& unit = again.Unit(4);
    ASSERT_TRUE(unit.UnitData.HasDoll);
    ASSERT_NE(unit.CurrentDoll(), nullptr);
    Player* rebuilt = unit.CurrentDoll()->GetComponent<Player>();
    ASSERT_NE(rebuilt, nullptr);
    // A second of play after the restart must neither alter the rebuilt doll's record nor use up a
    // hit point.
    again.engine.AdvanceSeconds(1.0);
    EXPECT_EQ(platform::ToJson(again.serializer->SerializePlayer(*rebuilt)), placed);
    EXPECT_EQ(rebuilt->GetHPofDoll(), 8);
    EXPECT_TRUE(rebuilt->UIDollHP->GetGameObject().ActiveSelf());
    EXPECT_EQ(rebuilt->UIDollHP->HPCount->GetText(), "8");
    const Overdog& dog = *again.club.OverdogManager->Overdog;
    // Only the first doll was still carried when the run ended, so the second must not come back
    // both here and on the unit.
    ASSERT_EQ(dog.Dolls.size(), 1u);
    Player* onBoard = dog.Dolls[0]->GetComponent<Player>();
    ASSERT_NE(onBoard, nullptr);
    EXPECT_EQ(platform::ToJson(again.serializer->SerializePlayer(*onBoard)), carried);
    EXPECT_EQ(onBoard->GetGameObject().GetTransform().Parent(), &dog.GetTransform());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
