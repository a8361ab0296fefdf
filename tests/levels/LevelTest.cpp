/*
 * Checks how a level slot moves between unloaded, loading, loaded, active and failed, and what a
 * level's content turns into once its slot is active. The tests drive a LevelGameFixture frame by
 * frame: a load is requested, a frame lets it complete, then the state, the captured log and the
 * engine's asset counts are compared. Where the level text matters, LevelContent writes a folder
 * that becomes the content root, which has to be set before StartAndLoad reads the first level.
 * Slots count from 0 while log lines and file names count from 1, so slot 7 logs as Level8.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/DollBuilder.h"
#include "core/Tags.h"
#include "doll/DollPalette.h"
#include "doll/Player.h"
#include "levels/LevelGameFixture.h"
#include "levels/LevelPrefab.h"
#include "platform/render/TextureFactory.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/util/DebugLog.h"

namespace {

// The pieces stand at z 20 and z 44, and the doll start is off the origin and turned by 10
// degrees, so a value read from the file cannot be mistaken for a zero default. Tests below
// compare against 44, 20, 0.5, 1 and 10; a change here has to be repeated there.
const std::string GOOD_LEVEL =
    R"({"ground": [{"position": [0, 0, 20], "length": 26, "width": 5}, {"position": [0, 0, 44], "length": 24, "width": 5}],
        "dollStart": {"position": [0.5, 0, 1], "rotation": [0, 10, 0]}})";

// A content folder of twelve small good levels; a test may spoil one.
class LevelContent {
public:
    // The directory has to exist before the first Write, because std::ofstream creates a file but
    // not the folders above it.
    LevelContent() {
        std::filesystem::create_directories(folder / LevelSlots::FOLDER);
        for (int slot = 0; slot < LevelSlots::COUNT; ++slot) Write(slot, GOOD_LEVEL);
    }
    // Opening the stream truncates, so writing a slot a second time replaces its good text. The
    // temporary stream closes at the end of the statement, which puts the text on disk before a
    // game started afterwards reads it.
    void Write(int slot, const std::string& text) {
        std::ofstream(folder / LevelSlots::Address(slot)) << text;
    }
    void Remove(int slot) { std::filesystem::remove(folder / LevelSlots::Address(slot)); }
    const std::filesystem::path& Path() const { return folder.Path(); }

private:
    platform::testing::TempFolder folder;
};

// Compares whole lines, not parts of them, so "Loaded :Level8" is not counted for a line such as
// "UnLoaded :Level8".
int Count(const platform::DebugLogCapture& log, const std::string& line) {
    int n = 0;
    for (const std::string& l : log.Lines()) n += l == line ? 1 : 0;
    return n;
}

// A repeated LoadLevel is harmless both while the load is pending and after it is done: one log
// line and one pending asset in the first case, no further line in the second. Activating a loaded
// slot needs no frame because the content is already there.
TEST(LevelTest, LoadingTwiceStartsOneLoadAndAPreloadedSlotActivatesAtOnce) {
    LevelGameFixture game;
    game.StartAndLoad();
    Level& slot = game.Slot(7);
    platform::DebugLogCapture log;
    slot.LoadLevel(false);
    slot.LoadLevel(false);
    EXPECT_EQ(Count(log, "Loaded :Level8"), 1);
    EXPECT_EQ(game.engine.Assets().PendingCount(), 1u);
    EXPECT_EQ(slot.State(), Level::SlotState::Loading);
    game.Frames(1);
    EXPECT_EQ(slot.State(), Level::SlotState::Loaded);
    slot.LoadLevel(false);
    EXPECT_EQ(Count(log, "Loaded :Level8"), 1) << "a loaded slot does not load again";

    slot.Activate();
    EXPECT_EQ(slot.State(), Level::SlotState::Active) << "no frame is needed";
    ASSERT_NE(slot.GetLevelPrefab(), nullptr);
    // The instance hangs below the slot's own object, so the slot's active flag governs it as
    // well.
    EXPECT_EQ(&slot.GetLevelPrefab()->GetTransform().Parent()->GetGameObject(), &slot.GetGameObject());
}

// Activate during a load is remembered, not refused: the state stays Loading and the completing
// frame moves it straight to Active.
TEST(LevelTest, ActivatingWhileThePreloadRunsActivatesWhenItCompletes) {
    LevelGameFixture game;
    game.StartAndLoad();
    Level& slot = game.Slot(9);
    slot.LoadLevel(false);
    slot.Activate();
    EXPECT_EQ(slot.State(), Level::SlotState::Loading);
    game.Frames(1);
    EXPECT_EQ(slot.State(), Level::SlotState::Active);

    Level& other = game.Slot(10);
    other.LoadLevel(false);
    other.Activate();
    // The next test shows that Deactivate ignores a slot whose object is inactive. The object is
    // therefore switched on by hand, so that Deactivate gets as far as dropping the pending
    // activation and the slot ends as Loaded, not Active.
    other.GetGameObject().SetActive(true);
    other.Deactivate();  // set up another level meanwhile: the pending activation is dropped
    game.Frames(1);
    EXPECT_EQ(other.State(), Level::SlotState::Loaded);
}

// Deactivate looks at whether the slot's object is active, not at whether an instance exists.
// Switching the object off directly therefore keeps the instance through a Deactivate, and
// switching it on again finds the same pointer.
TEST(LevelTest, DeactivatingAnInactiveSlotDoesNothingEvenWithAnInstance) {
    LevelGameFixture game;
    game.StartAndLoad();
    Level& slot = game.Slot(game.Active());
    LevelPrefab* instance = slot.GetLevelPrefab();
    ASSERT_NE(instance, nullptr);
    // A weak token tells whether the instance still exists without touching the pointer, which
    // must not be dereferenced once the instance is destroyed.
    const platform::WeakLife life = instance->Watch();
    slot.GetGameObject().SetActive(false);
    slot.Deactivate();
    EXPECT_FALSE(life.expired()) << "the instance stays";
    slot.GetGameObject().SetActive(true);
    EXPECT_EQ(slot.GetLevelPrefab(), instance);
    slot.Deactivate();
    EXPECT_TRUE(life.expired()) << "an active slot destroys its instance at once";
    EXPECT_FALSE(slot.GetGameObject().ActiveSelf());
}

TEST(LevelTest, UnloadingGivesTheFileBackOnlyWhenLoaded) {
    LevelGameFixture game;
    game.StartAndLoad();
    // The level after the active one is preloaded at start-up, so it is Loaded without being
    // Active. With slot 0 active this is slot 1, which the log calls Level2.
    Level& next = game.Slot(game.levels->NextLevelNumber());
    ASSERT_EQ(next.State(), Level::SlotState::Loaded);
    const std::size_t kept = game.engine.Assets().KeptCount();
    platform::DebugLogCapture log;
    // The second call finds the slot Unloaded and does nothing, which is why the log line is
    // expected once and the kept count falls by one, not two.
    next.UnloadLevel();
    next.UnloadLevel();
    EXPECT_EQ(Count(log, "UnLoaded :Level2"), 1);
    EXPECT_EQ(next.State(), Level::SlotState::Unloaded);
    EXPECT_EQ(game.engine.Assets().KeptCount(), kept - 1) << "freed, nothing else uses it";
    game.Slot(11).UnloadLevel();
    EXPECT_FALSE(log.Contains("UnLoaded :Level12")) << "never loaded";
}

TEST(LevelTest, TheLoadingSceneGoesOnlyAfterTheFirstActivatedLevelHasLoaded) {
    LevelGameFixture game;
    game.engine.CreateScene(Level::LOADING_SCENE);
    // Start without the loading frames leaves the first level's load pending, so the loading scene
    // can be seen still standing.
    game.Start();
    EXPECT_NE(game.engine.GetScene(Level::LOADING_SCENE), nullptr) << "still loading";
    // A preload that is pending beside the first level must not disturb the removal; one frame
    // later slot 0 is Active and the scene is gone.
    game.Slot(5).LoadLevel(false);
    game.Frames(1);
    EXPECT_EQ(game.engine.GetScene(Level::LOADING_SCENE), nullptr);
    EXPECT_EQ(game.Slot(0).State(), Level::SlotState::Active);

    // Later activations find it gone and leave the scenes alone.
    const std::size_t scenes = game.engine.Scenes().size();
    game.gameManager->LevelCompleted();
    game.gameManager->ResetToMainMenu();
    game.Frames(2);
    EXPECT_EQ(game.engine.Scenes().size(), scenes);
}

// The game is not started here, so no level gets activated. Slot 3 finishes loading within the two
// frames, yet a completed preload is no reason to take the loading scene away.
TEST(LevelTest, APreloadAloneLeavesTheLoadingSceneUp) {
    LevelGameFixture game;
    game.engine.CreateScene(Level::LOADING_SCENE);
    game.Slot(3).LoadLevel(false);
    game.Frames(2);
    EXPECT_NE(game.engine.GetScene(Level::LOADING_SCENE), nullptr);
}

// Each case spoils the first level alone and leaves the other eleven good. The bad slot must end
// as Failed with a log line naming the file and the problem, while the preload of slot 1, the
// removal of the loading scene and the menu go on as with a good level.
TEST(LevelTest, AMalformedLevelFileIsNamedInOneLineAndTheGameGoesOn) {
    const struct {
        const char* name;
        std::string text;  // empty: no file at all
        const char* line;
    } cases[] = {
        {"not json", "{\"ground\": [", "levels/level01.json: not JSON: syntax error"},
        {"no ground", R"({"ground": [], "dollStart": {"position": [0, 0, 0]}})",
         "levels/level01.json: ground: a level needs at least one ground piece"},
        {"enum that does not exist",
         R"({"ground": [{"position": [0, 0, 9], "length": 9, "width": 5}], "dollStart": {"position": [0, 0, 0]},
             "pipes": [{"type": "Oil", "position": [0, 3, 5]}]})",
         "levels/level01.json: pipes[0].type: \"Oil\" is not one of PipeType"},
        {"negative count",
         R"({"ground": [{"position": [0, 0, 9], "length": 9, "width": 5}], "dollStart": {"position": [0, 0, 0]},
             "collectibleMoneys": [{"position": [0, 0, 5], "count": -3}], "extra": 1})",
         "levels/level01.json: collectibleMoneys[0].count: must be at least 1 (is -3) (and 1 more problem"},
        {"missing file", "", "cannot read levels/level01.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so a spoiled file does not leak into the next one, and
        // declared before the game so that it is destroyed after the game that reads from it.
        LevelContent content;
        if (c.text.empty())
            content.Remove(0);
        else
            content.Write(0, c.text);
        LevelGameFixture game;
        game.engine.Assets().SetContentRoot(content.Path());
        game.engine.CreateScene(Level::LOADING_SCENE);
        platform::DebugLogCapture log;
        game.StartAndLoad();

        bool named = false;
        // The prefix must start the line and the case's text may stand anywhere after it, so
        // details such as a syntax error's position are not fixed. The negative count case holds
        // two problems, count -3 and the key "extra"; the line names the first and counts the
        // other.
        for (const std::string& line : log.Lines())
            named = named || (line.rfind("Level Level1 has no content: ", 0) == 0 &&
                              line.find(c.line) != std::string::npos);
        EXPECT_TRUE(named) << (log.Lines().empty() ? "" : log.Lines().back());
        EXPECT_EQ(game.Slot(0).State(), Level::SlotState::Failed);
        EXPECT_EQ(game.levels->GetActivatedLevelPrefab(), nullptr);
        EXPECT_EQ(game.Slot(1).State(), Level::SlotState::Loaded) << "the next level still preloads";
        EXPECT_EQ(game.engine.GetScene(Level::LOADING_SCENE), nullptr) << "the menu is not hidden behind it";

        // The game answers as usual and keeps the saved progress.
        const PlayerData saved = game.FlushedPlayerData();
        game.gameManager->StartGame();
        game.gameManager->ResetToMainMenu();
        game.Frames(2);
        EXPECT_EQ(game.FlushedPlayerData(), saved);
        EXPECT_EQ(game.gameManager->CurrentLevelNumber(), 1);
    }
}

// Runs the same content with and without a registered "Doll" template. Without one the level still
// activates and DollObject stays null; with one the doll becomes a child of the prefab at the
// file's dollStart.
TEST(LevelTest, TheDollTemplateIsPlacedAtTheDollStartWhenThereIsOne) {
    LevelContent content;
    for (bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "with a doll template" : "without");
        LevelGameFixture game;
        game.engine.Assets().SetContentRoot(content.Path());
        if (registered)
            game.engine.Templates().Register("Doll",
                                             [](platform::GameObject& root) { root.SetTag(TAGS::PLAYER); });
        game.StartAndLoad();
        LevelPrefab* prefab = game.levels->GetActivatedLevelPrefab();
        ASSERT_NE(prefab, nullptr);
        if (!registered) {
            EXPECT_EQ(prefab->DollObject, nullptr);
            continue;
        }
        ASSERT_NE(prefab->DollObject, nullptr);
        EXPECT_TRUE(prefab->DollObject->CompareTag(TAGS::PLAYER));
        EXPECT_EQ(&prefab->DollObject->GetTransform().Parent()->GetGameObject(), &prefab->GetGameObject());
        const platform::Vector3 at = prefab->DollObject->GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, 0.5f);
        EXPECT_FLOAT_EQ(at.z, 1.0f);
        EXPECT_NEAR(prefab->DollObject->GetTransform().EulerAngles().y, 10.0f, 1e-3f);
    }
}

// The end is searched among the prefab's own ground pieces: the second stands at z 44, and the
// finish is put at 57.5, which is 13.5 further on.
TEST(LevelTest, TheTrackEndIsTheLastActiveGroundPieceOfThisLevel) {
    LevelContent content;
    LevelGameFixture game;
    game.engine.Assets().SetContentRoot(content.Path());
    // Floors elsewhere (the club's, say) do not move the finish.
    game.engine.MainScene().CreateObject("ClubFloor").SetTag(TAGS::GROUND);
    game.engine.MainScene().Find("ClubFloor")->GetTransform().SetPosition({0, 0, 500});
    game.StartAndLoad();
    LevelPrefab* prefab = game.levels->GetActivatedLevelPrefab();
    ASSERT_NE(prefab, nullptr);
    EXPECT_FLOAT_EQ(prefab->GetLastGroundZPos(), 44.0f);
    EXPECT_FLOAT_EQ(game.finish->GetTransform().Position().z, 57.5f);

    std::vector<platform::GameObject*> pieces;
    // The visitor hands out const objects, but the test has to switch one off, hence the cast.
    // Returning true keeps the walk going. The last piece found is the one at 44, so with it
    // inactive the end falls back to 20.
    prefab->GetGameObject().VisitDepthFirst(false, [&](const platform::GameObject& o) {
        if (o.CompareTag(TAGS::GROUND)) pieces.push_back(const_cast<platform::GameObject*>(&o));
        return true;
    });
    ASSERT_EQ(pieces.size(), 2u);
    pieces.back()->SetActive(false);
    EXPECT_FLOAT_EQ(prefab->GetLastGroundZPos(), 20.0f) << "an inactive piece does not count";
}

}  // namespace

namespace {

// The real doll on a level of the test content: handed to the player manager, painted from the
// level manager's lists, and let go of again when the level's content goes.
TEST(LevelTest, TheLevelsDollBecomesTheRunsDollUntilItsContentGoes) {
    LevelContent content;
    LevelGameFixture game;
    game.engine.Assets().SetContentRoot(content.Path());
    // The template and the two lists have to be in place before StartAndLoad, since the doll is
    // created and painted while the level activates.
    DollBuilder::RegisterTemplate(game.engine.Templates(), DollLayout::Default());
    game.levels->SkinToneTextures = {platform::TextureFactory::Solid(platform::Color{0.9f, 0.7f, 0.6f})};
    game.levels->HairColors = {platform::Color{0.2f, 0.4f, 0.9f}};
    game.StartAndLoad();
    LevelPrefab* prefab = game.levels->GetActivatedLevelPrefab();
    ASSERT_NE(prefab, nullptr);
    ASSERT_NE(prefab->DollObject, nullptr);
    Player* player = prefab->DollObject->GetComponent<Player>();
    EXPECT_EQ(game.gameManager->PlayerManager->CurrentPlayer, player);
    EXPECT_EQ(player->GetGameManager(), game.gameManager) << "the doll was initialised";
    EXPECT_EQ(player->RunState(), DollRunState::Waiting);

    const DollPalette* palette = prefab->DollObject->GetComponent<DollPalette>();
    ASSERT_NE(palette, nullptr);
    // An entry of the level's lists wins; a value beyond them keeps the doll's own.
    EXPECT_EQ(palette->GetSkinToneTexture(static_cast<SkinTone>(0)), game.levels->SkinToneTextures[0]);
    EXPECT_EQ(palette->GetHairColor(static_cast<HairColors>(0)), game.levels->HairColors[0]);
    EXPECT_EQ(palette->GetHairColor(HairColors::Pink),
              palette->HairColors[static_cast<int>(HairColors::Pink)]);
    EXPECT_NE(palette->GetSkinToneTexture(SkinTone::Mid), nullptr);

    // Destroys the level's instance and the doll below it, after which the player manager must
    // have cleared CurrentPlayer.
    game.levels->Levels[static_cast<std::size_t>(game.Active())]->Deactivate();
    game.Frames(1);
    EXPECT_EQ(game.gameManager->PlayerManager->CurrentPlayer, nullptr) << "no pointer to a destroyed doll";
}

}  // namespace
