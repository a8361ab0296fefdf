/*
 * Loads the real game scene through the engine and checks how its parts are wired: managers, the
 * level track and finish platform, menu and HUD labels, the countdown, and the club with its
 * camera. Saved progress comes from an in-memory store, so a test chooses its starting state by
 * writing the PlayerData record before it calls Load. Load then fills in the scene and game
 * pointers that the tests work through. After that the tests drive the game with GameManager calls
 * and move time on by stepping the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "content/ClubBuilder.h"
#include "content/GameOverlayBuilder.h"
#include "content/GameSceneBuilder.h"
#include "content/MainMenuBuilder.h"
#include "content/StageBuilder.h"
#include "core/CountdownController.h"
#include "core/DebuggingManager.h"
#include "core/GameManager.h"
#include "core/GameOptions.h"
#include "core/GameServices.h"
#include "core/JsonConverter.h"
#include "core/SceneLoader.h"
#include "core/Tags.h"
#include "core/TimeManager.h"
#include "doll/PlayerManager.h"
#include "levels/Level.h"
#include "levels/LevelManager.h"
#include "finish/LevelFinishPlatform.h"
#include "levels/LevelPrefab.h"
#include "platform/assets/ContentFolder.h"
#include "input/CameraManager.h"
#include "input/HudPanel.h"
#include "input/InputManager.h"
#include "levels/Level.h"
#include "levels/LevelManager.h"
#include "levels/LevelPrefab.h"
#include "panels/IdlePanel.h"
#include "platform/assets/ContentFolder.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/util/DebugLog.h"
#include "services/AdsManager.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"
#include "services/RewardManager.h"
#include "services/SoundManager.h"
#include "services/VibrationsManager.h"
#include "ui/UIManager.h"

namespace {

// The game scene loaded the way the program loads it, over an in-memory store.
class GameSceneBuilderTest : public ::testing::Test {
protected:
    // The store has to be in place before the scene is loaded, because start-up reads and writes
    // the player record. Registering the builder only tells the engine how to make the scene;
    // nothing is built until Load.
    GameSceneBuilderTest() {
        platform::DebugLog::SetEchoToStderr(false);
        GameServices::Of(engine).SetPreferenceStore(store);
        engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE,
                                    [](platform::Scene& scene) { GameSceneBuilder::Build(scene); });
    }

    // Loads the scene and runs the frames up to the first drawn one (Start comes the frame after).
    void Load() {
        engine.LoadSceneAdditiveAsync(SceneLoader::GAME_SCENE);
        engine.StepFrames(2);
        scene = engine.GetScene(SceneLoader::GAME_SCENE);
        ASSERT_NE(scene, nullptr);
        game = scene->FindObjectOfType<GameManager>();
        ASSERT_NE(game, nullptr);
    }

    // Gives the text of a named object in the loaded scene. A missing object records a failure and
    // gives an empty string, so the calling test carries on; an object that is found must have a
    // Text component.
    std::string Label(const char* name) const {
        const platform::GameObject* object = scene->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<platform::Text>()->GetText() : "";
    }

    platform::Engine engine;
    std::shared_ptr<platform::MemoryPreferenceStore> store =
        std::make_shared<platform::MemoryPreferenceStore>();
    // Both are null until Load and belong to the engine's scene, so they are stale after an unload
    // until Load runs again.
    platform::Scene* scene = nullptr;
    GameManager* game = nullptr;
};

TEST_F(GameSceneBuilderTest, EveryManagerIsAReferenceOfTheGameManagerAndWasInitialisedByItsStartUp) {
    Load();
    // CountdownController is reached through GameOptions, so that row falls back to null when
    // GameOptions is missing and is then reported by the loop instead of crashing the table. The
    // names double as the expected object names.
    const struct {
        const char* name;
        const CustomBehaviour* manager;
    } managers[] = {
        {"RemoteConfigManager", game->RemoteConfigManager},
        {"GameOptions", game->GameOptions},
        {"CountdownController", game->GameOptions ? game->GameOptions->CountdownController : nullptr},
        {"JsonConverter", game->JsonConverter},
        {"InputManager", game->InputManager},
        {"SoundManager", game->SoundManager},
        {"PlayerManager", game->PlayerManager},
        {"VibrationsManager", game->VibrationsManager},
        {"RewardManager", game->RewardManager},
        {"CameraManager", game->CameraManager},
        {"UIManager", game->UIManager},
        {"CustomEventManager", game->CustomEventManager},
        {"DebuggingManager", game->DebuggingManager},
        {"LevelManager", game->LevelManager},
        // Not an object of the game scene: the shared one, taken (here: made) at start-up.
        {"AdsManager", game->AdsManager},
    };
    for (const auto& m : managers) {
        SCOPED_TRACE(m.name);
        ASSERT_NE(m.manager, nullptr);
        // The back reference shows that the manager was really initialised, not just created and
        // assigned.
        EXPECT_EQ(m.manager->GetGameManager(), game) << "initialised with the scene's game manager";
        EXPECT_EQ(m.manager->GetGameObject().Name(), m.name);
    }
    // The test itself writes nothing under this key, so a value here can only come from start-up.
    EXPECT_TRUE(store->FlushedValue("PlayerData")) << "the converter stored the first-run record";

    const SoundManager& sound = *game->SoundManager;
    for (const platform::AudioSource* channel :
         {sound.ClickAudioSource, sound.GameStateAudioSource, sound.PlayerInteractionAudioSource}) {
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(&channel->GetTransform().Parent()->GetGameObject(), &sound.GetGameObject())
            << "the builder's own channel objects, not ones made on the fly";
    }
    EXPECT_NE(scene->FindObjectOfType<TimeManager>(), nullptr);
    EXPECT_NE(platform::Camera::Main(engine), nullptr);
}

TEST_F(GameSceneBuilderTest, TheSavedLevelIsBuiltAsTheTrackWithTheFinishPlatformBehindIt) {
    std::string error;
    const auto content = platform::ContentFolder::Locate({}, error);
    ASSERT_TRUE(content) << error;
    // The content root must be set before Load, since the track is built from a level file while
    // the scene starts.
    engine.Assets().SetContentRoot(*content);
    store->SetString("PlayerData", R"({"Name":"","LevelNumber":4,"CoinCount":0,"SelectedPlayerId":0})");
    Load();

    const LevelManager& levels = *game->LevelManager;
    ASSERT_EQ(levels.Levels.size(), 12u);
    for (int slot = 0; slot < 12; ++slot) {
        EXPECT_EQ(levels.Levels[slot]->GetGameObject().Name(), "Level" + std::to_string(slot + 1));
        EXPECT_EQ(levels.Levels[slot]->Address,
                  "levels/level" + std::string(slot < 9 ? "0" : "") + std::to_string(slot + 1) + ".json");
    }
    EXPECT_EQ(levels.SkillDoorTextures.size(), 7u) << "one picture per skill";
    EXPECT_EQ(levels.HairColors.size(), 6u);

    // The saved LevelNumber counts from 1 and the activated number from 0, so a saved 4 gives 3
    // here and the track sits under the object Level4.
    ASSERT_EQ(levels.ActivatedLevelNumber(), 3);
    const LevelPrefab* track = levels.GetActivatedLevelPrefab();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(&track->GetTransform().Parent()->GetGameObject(), scene->Find("Level4"));
    int pieces = 0;
    track->GetGameObject().VisitDepthFirst(false, [&](const platform::GameObject& o) {
        pieces += o.CompareTag(TAGS::GROUND) ? 1 : 0;
        return true;
    });
    EXPECT_EQ(pieces, static_cast<int>(track->Data->Ground.size()));
    // Without this, a track with no ground in either the data or the scene would pass the
    // comparison above as 0 equals 0.
    EXPECT_GT(pieces, 0);
    const platform::GameObject* finish = scene->Find(StageBuilder::FINISH);
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(&levels.LevelFinishPlatform->GetGameObject(), finish);
    // The platform's place depends on the loaded level: a track ending at z 100 would put it at
    // 113.5.
    EXPECT_FLOAT_EQ(finish->GetTransform().Position().z, track->Data->TrackEndZ() + 13.5f);
}

TEST_F(GameSceneBuilderTest, MainMenuShowsTheSavedLevelAndMoneyAndTheHudRedrawsWhenTheMoneyChanges) {
    // The order matters. The store is shared by both passes, so the first-run case must come
    // before a record is written, and the checks after the loop rely on the 90 coins of the last
    // case.
    const struct {
        const char* stored;  // the saved player record, or nullptr for a first run
        const char* level;
        const char* money;
    } cases[] = {
        {nullptr, "LEVEL 1", "0"},
        {R"({"Name":"Mia","LevelNumber":4,"CoinCount":90,"SelectedPlayerId":0})", "LEVEL 4", "90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        if (c.stored) store->SetString("PlayerData", c.stored);
        // On the second pass the scene of the first is still loaded and has to go, so that
        // start-up runs again and reads the new record.
        if (engine.GetScene(SceneLoader::GAME_SCENE)) engine.UnloadScene(SceneLoader::GAME_SCENE);
        Load();
        EXPECT_EQ(Label(MainMenuBuilder::LEVEL_LABEL), c.level);
        EXPECT_EQ(Label(MainMenuBuilder::MONEY_LABEL), c.money);
    }
    game->StartGame();
    const platform::Text* hudMoney = game->UIManager->GetPanelAs<HudPanel>(Panels::Hud)->TotalCoinText;
    ASSERT_NE(hudMoney, nullptr);
    EXPECT_EQ(hudMoney->GetText(), "90");
    // CoinCountUpdated takes a difference, not a total: 90 plus 25 gives 115, and minus 115 brings
    // it to 0. The label is read without stepping a frame, so the redraw has to happen inside the
    // call.
    game->PlayerManager->CoinCountUpdated(25);
    EXPECT_EQ(hudMoney->GetText(), "115");
    game->PlayerManager->CoinCountUpdated(-115);
    EXPECT_EQ(hudMoney->GetText(), "0");
}

TEST_F(GameSceneBuilderTest, StartingARunCountsDownInTheOverlayThenFinishesOnce) {
    Load();
    const platform::GameObject* countdown = scene->Find(GameOverlayBuilder::COUNTDOWN_LABEL);
    ASSERT_NE(countdown, nullptr);
    EXPECT_FALSE(countdown->ActiveSelf()) << "hidden until a run starts";
    int finished = 0;
    game->OnCountdownFinished.Subscribe([&] { ++finished; });

    game->StartGame();
    EXPECT_TRUE(countdown->ActiveSelf());
    EXPECT_EQ(Label(GameOverlayBuilder::COUNTDOWN_LABEL), "3");
    // At 2.4 seconds the numbers are over and the finish text shows; another second, 3.4 in total,
    // takes the countdown past its end.
    engine.AdvanceSeconds(2.4);
    EXPECT_EQ(Label(GameOverlayBuilder::COUNTDOWN_LABEL), GameSceneBuilder::COUNTDOWN_FINISH_TEXT);
    engine.AdvanceSeconds(1.0);
    EXPECT_EQ(finished, 1);
    // The label is hidden in two ways: its object is inactive before the run, while afterwards it
    // is the Text component that is disabled.
    EXPECT_FALSE(countdown->GetComponent<platform::Text>()->Enabled());
}

TEST_F(GameSceneBuilderTest, HudStopsListeningWhenDestroyedAndTheSceneUnloadsCleanly) {
    Load();
    // A reference into the PlayerManager, so it may be used only until the scene is unloaded
    // below.
    platform::Event<int>& changed = game->PlayerManager->OnCoinCountChanged;
    ASSERT_EQ(changed.Count(), 2u) << "the HUD and the idle overlay";
    scene->Destroy(scene->FindObjectOfType<HudPanel>(true)->GetGameObject());
    scene->Destroy(scene->FindObjectOfType<IdlePanel>(true)->GetGameObject());
    // The handlers are counted after a frame has run, which gives the two destroyed panels time to
    // unsubscribe.
    engine.Step();
    EXPECT_EQ(changed.Count(), 0u);
    game->PlayerManager->CoinCountUpdated(5);  // nobody left to redraw: no dangling handler runs

    engine.UnloadScene(SceneLoader::GAME_SCENE);
    EXPECT_EQ(engine.GetScene(SceneLoader::GAME_SCENE), nullptr);
}

}  // namespace

TEST_F(GameSceneBuilderTest, TheClubStandsOnTheFinishPlatformAndTheCameraFollowsTheOverdogThere) {
    Load();
    const platform::GameObject* club = scene->Find(ClubBuilder::ROOT);
    ASSERT_NE(club, nullptr);
    // The cast is unchecked and holds only while the scene builder puts a LevelFinishPlatform in
    // this reference.
    auto& finish = static_cast<LevelFinishPlatform&>(*game->LevelManager->LevelFinishPlatform);
    ASSERT_NE(finish.ClubRoot, nullptr);
    EXPECT_EQ(club->GetTransform().Parent(), finish.ClubRoot) << "the club moves with the platform";

    game->IdleEntered();
    // Gives the camera 90 frames to reach its idle position before it is measured.
    engine.StepFrames(90);
    ASSERT_EQ(game->CharacterType, CharacterTypes::Overdog);
    const platform::Camera* camera = platform::Camera::Main(engine);
    ASSERT_NE(camera, nullptr);
    const platform::Vector3 overdog = game->OverdogManager->Overdog->GetTransform().Position();
    const platform::Vector3 view = camera->GetTransform().Position();
    // The expected place is worked out from the overdog's current position plus the configured
    // offset, so moving the platform or tuning the offset needs no change here. Height is not
    // compared.
    EXPECT_NEAR(view.x, overdog.x + game->CameraManager->IdleEnterCameraOption.Offsets.x, 0.01f);
    EXPECT_NEAR(view.z, overdog.z + game->CameraManager->IdleEnterCameraOption.Offsets.z, 0.01f)
        << "the idle camera stands behind the overdog wherever the platform is";
}
