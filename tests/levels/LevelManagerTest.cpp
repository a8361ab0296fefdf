/*
 * Plays whole stretches of the level cycle on a game with twelve level slots and checks which slot
 * is active, which is preloaded and what has been saved. A test first writes the record, passed
 * flag or remote order lists that an earlier run would have left, then starts the game, since
 * start-up reads them. It then completes or fails the level and returns to the menu, which is
 * where the next level is set up. Level numbers keep counting up, while the order lists map them
 * to identifiers, one more than the slot index. The last test needs no running game and checks the
 * manager's lookup tables alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelLookupsBuilder.h"
#include "levels/LevelGameFixture.h"
#include "levels/LevelPrefab.h"
#include "platform/render/Texture.h"
#include "platform/services/AnalyticsEvent.h"
#include "platform/util/DebugLog.h"

namespace {

// Slots count from 0 and identifiers from 1: slot 2 holds identifier 3, logged as "Level3".
int Identifier(int slot) {
    return slot + 1;
}

int Count(const platform::DebugLogCapture& log, const std::string& line) {
    // Compares whole lines, so "UnLoaded :Level12" does not count as "UnLoaded :Level1".
    int n = 0;
    for (const std::string& l : log.Lines()) n += l == line ? 1 : 0;
    return n;
}

TEST(LevelManagerTest, TheDefaultOrderListsMapLevelNumbersOntoIdentifiers) {
    LevelGameFixture game;
    game.StartAndLoad();
    // Levels 1 to 20 read the unique list, later ones the recurring list, over and over. That list
    // has 17 entries: level 37 plays its last, and 38 and 55 start again at identifier 4, as 21
    // did. Row 20 checks the seam, where the next level already comes from the other list.
    const struct {
        int level, identifier, next;
    } table[] = {{1, 1, 2},  {2, 2, 3},  {12, 12, 8}, {13, 8, 5}, {19, 7, 12}, {20, 12, 4},
                 {21, 4, 5}, {22, 5, 6}, {37, 12, 4}, {38, 4, 5}, {55, 4, 5}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.level);
        // Setting the number is enough here, because the lookups work from it and the lists
        // without loading anything.
        game.levels->CurrentLevelNumber = row.level;
        EXPECT_EQ(Identifier(game.levels->GetCurrentLevel()), row.identifier);
        EXPECT_EQ(Identifier(game.levels->GetNextLevel()), row.next);
        EXPECT_EQ(game.levels->IsLastUniqueLevelPlayed(), row.level > 20);
    }
}

TEST(LevelManagerTest, StartUpActivatesTheSavedLevelPreloadsTheNextAndPlacesTheFinish) {
    LevelGameFixture game;
    // Level 3 is slot 2, so slot 3 is the one to preload. The record must be stored before the
    // start, which reads it.
    game.SaveRecord(3);
    platform::DebugLogCapture log;
    game.StartAndLoad();
    EXPECT_EQ(game.levels->CurrentLevelNumber, 3);
    EXPECT_EQ(game.gameManager->CurrentLevelNumber(), 3)
        << "the game manager reads the level manager's number";
    EXPECT_EQ(game.Active(), 2);
    EXPECT_EQ(game.levels->NextLevelNumber(), 3);
    EXPECT_EQ(game.Slot(2).State(), Level::SlotState::Active);
    EXPECT_EQ(game.Slot(3).State(), Level::SlotState::Loaded) << "preloaded, not activated";
    EXPECT_FALSE(game.Slot(3).GetGameObject().ActiveSelf());
    EXPECT_EQ(game.Slot(0).State(), Level::SlotState::Unloaded);
    EXPECT_TRUE(log.Contains("Loaded :Level3"));
    EXPECT_TRUE(log.Contains("Loaded :Level4"));

    LevelPrefab* prefab = game.levels->GetActivatedLevelPrefab();
    ASSERT_NE(prefab, nullptr);
    EXPECT_FLOAT_EQ(prefab->GetLastGroundZPos(), 100.0f) << "level 3's track ends 100 m out";
    // The finish platform is placed from the end of the active level's track, so it depends on
    // that prefab being built first.
    EXPECT_FLOAT_EQ(game.finish->GetTransform().Position().z, 100.0f + LevelManager::FINISH_PLATFORM_OFFSET);
    EXPECT_EQ(prefab->DollObject, nullptr) << "no doll template is registered";
}

TEST(LevelManagerTest, ARecurringLevelStartedButNotPassedIsReplayedOnItsSavedSlotWhateverTheListsSay) {
    LevelGameFixture game;
    // By this list level 25 would play its second entry, since (25 - 21) % 3 is 1: identifier 2,
    // slot 1. Slot 6 can therefore only come from the saved record.
    game.SetRemoteConfig(R"({"RecurringLevelsOrderV11": "1,2,3"})");
    game.SaveRecord(25, 6);
    game.SetPassed(false);
    game.StartAndLoad();
    EXPECT_EQ(game.Active(), 6) << "the slot saved when level 25 was set up";
    // Only the replayed level uses the saved slot; the one after it is taken from the lists again.
    EXPECT_EQ(game.levels->NextLevelNumber(), game.levels->GetNextLevel());
    EXPECT_EQ(game.Slot(6).State(), Level::SlotState::Active);
}

TEST(LevelManagerTest, ACompletedLevelThenARestartBeforeTheMenuPlaysTheNextLevelAndClearsTheFlag) {
    LevelGameFixture first;
    first.SaveRecord(20);
    first.StartAndLoad();
    ASSERT_EQ(Identifier(first.Active()), 12);
    // Completing saves the flag and the raised level number at once, so closing the game before
    // the menu loses nothing. Level 20 is the last unique one, which makes the next launch enter
    // the recurring list.
    first.gameManager->LevelCompleted();
    EXPECT_EQ(first.StoredPassed(), 1);
    EXPECT_EQ(first.FlushedPlayerData().LevelNumber, 21);
    EXPECT_EQ(first.levels->CurrentLevelNumber, 20) << "unchanged until the next set-up";

    // The game is closed here; the next launch reads what was saved.
    LevelGameFixture second;
    // Both have to name the first game's store, and before the start: the engine's service is what
    // the game reads, and the fixture's own pointer is what StoredPassed reads.
    second.store = first.store;
    GameServices::Of(second.engine).SetPreferenceStore(second.store);
    second.StartAndLoad();
    EXPECT_EQ(second.levels->CurrentLevelNumber, 21);
    EXPECT_EQ(Identifier(second.Active()), 4) << "level 21 plays identifier 4";
    EXPECT_EQ(second.StoredPassed(), 0) << "the flag is cleared once the next level is set up";
    EXPECT_EQ(second.FlushedPlayerData().SelectedLevelNumber, 3) << "its slot is remembered for a replay";
    EXPECT_FALSE(second.levels->IsCurrentLevelPassed());
}

TEST(LevelManagerTest, CompletingAndReturningToTheMenuMovesOnAndGivesBackTheLevelLeft) {
    LevelGameFixture game;
    game.StartAndLoad();
    // Opened after the first load, so it holds only what completing and returning write.
    platform::DebugLogCapture log;
    game.gameManager->LevelCompleted();
    game.gameManager->ResetToMainMenu();
    EXPECT_EQ(game.levels->CurrentLevelNumber, 2);
    EXPECT_EQ(game.Active(), 1);
    EXPECT_EQ(game.Slot(1).State(), Level::SlotState::Active) << "preloaded, so it is built at once";
    EXPECT_EQ(game.Slot(0).State(), Level::SlotState::Unloaded);
    EXPECT_EQ(Count(log, "UnLoaded :Level1"), 1);
    // Compare the move from level 20 to 21 above, where setting up a recurring level clears the
    // flag to 0.
    EXPECT_EQ(game.StoredPassed(), 1) << "the unique phase leaves the flag as it is";
    game.Frames(1);
    // The preload needs a frame of its own; the active level did not, as its content was already
    // there.
    EXPECT_EQ(game.Slot(2).State(), Level::SlotState::Loaded) << "the one after is preloaded";
}

TEST(LevelManagerTest, AFailureKeepsTheLevelAndItsLoadedFile) {
    LevelGameFixture game;
    game.SaveRecord(5);
    game.StartAndLoad();
    ASSERT_NE(game.levels->GetActivatedLevelPrefab(), nullptr);
    // Watches the played prefab without keeping it alive. It has to be taken before the reset,
    // which destroys that copy.
    const platform::WeakLife before = game.levels->GetActivatedLevelPrefab()->Watch();
    // Begins after the start-up's own load of level 5, so a "Loaded" line found below would mean
    // that the file was read a second time.
    platform::DebugLogCapture log;
    game.gameManager->LevelFailed();
    EXPECT_EQ(game.StoredPassed(), 0);
    game.gameManager->ResetToMainMenu();
    EXPECT_EQ(game.levels->CurrentLevelNumber, 5);
    EXPECT_EQ(game.Active(), 4);
    EXPECT_EQ(game.Slot(4).State(), Level::SlotState::Active) << "built again at once from the kept file";
    EXPECT_TRUE(before.expired()) << "the played copy is gone";
    EXPECT_NE(game.levels->GetActivatedLevelPrefab(), nullptr) << "a fresh copy of the content";
    EXPECT_FALSE(log.Contains("UnLoaded :"));
    EXPECT_FALSE(log.Contains("Loaded :Level5"));
    const auto& events = game.analytics->Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().Kind, platform::AnalyticsEventKind::LevelFail);
    EXPECT_EQ(events.back().LevelNumber, 5);
}

TEST(LevelManagerTest, TheSameIdentifierTwiceInARowKeepsTheContentLoaded) {
    LevelGameFixture game;
    // Levels 1 and 2 both play identifier 1, so the level left and the level entered share slot 0.
    // Giving back the level left, as the menu usually does, would drop content that is still
    // needed.
    game.SetRemoteConfig(R"({"UniqueLevelsOrderV11": "1,1,2"})");
    game.StartAndLoad();
    ASSERT_EQ(game.levels->NextLevelNumber(), 0);
    platform::DebugLogCapture log;
    game.gameManager->LevelCompleted();
    game.gameManager->ResetToMainMenu();
    EXPECT_EQ(game.levels->CurrentLevelNumber, 2);
    EXPECT_EQ(game.Active(), 0);
    EXPECT_EQ(game.Slot(0).State(), Level::SlotState::Active);
    EXPECT_FALSE(log.Contains("UnLoaded :Level1"));
    EXPECT_FALSE(log.Contains("Loaded :Level1"));
}

TEST(LevelManagerTest, AttributionEventsGoOutOnceForLevelsTenToFiftyInTens) {
    const struct {
        int level;
        int attributions;
    } cases[] = {{9, 0}, {10, 1}, {11, 0}, {20, 1}, {21, 0}, {30, 1}, {40, 1}, {50, 1}, {51, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelGameFixture game;
        game.SaveRecord(c.level, 3);
        game.StartAndLoad();
        // Start-up may send events of its own; clearing them leaves only those of the completion.
        game.analytics->Clear();
        game.gameManager->LevelCompleted();
        int attributions = 0, completions = 0;
        for (const auto& event : game.analytics->Events()) {
            attributions += event.Kind == platform::AnalyticsEventKind::Attribution ? 1 : 0;
            if (event.Kind == platform::AnalyticsEventKind::LevelComplete) {
                ++completions;
                // The event names the level just played, while the record already holds the next:
                // completing 10 reports 10 and stores 11.
                EXPECT_EQ(event.LevelNumber, c.level);
            }
        }
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(attributions, c.attributions);
        EXPECT_EQ(game.FlushedPlayerData().LevelNumber, c.level + 1);
    }
}

TEST(LevelManagerTest, AnOrderListNamingALevelBeyondTheSlotsFallsBackToTheDefaultList) {
    LevelGameFixture game;
    // One bad entry rejects the whole list: the result has the default's 20 entries, not the two
    // usable ones, 1 and 2. The other list is judged separately and kept.
    game.SetRemoteConfig(R"({"UniqueLevelsOrderV11": "1,2,13,40", "RecurringLevelsOrderV11": "3,4"})");
    platform::DebugLogCapture log;
    game.StartAndLoad();
    EXPECT_TRUE(log.Contains("\"UniqueLevelsOrderV11\" names 13,40, beyond the 12 level slots"));
    EXPECT_EQ(game.levels->UniqueLevelsOrder().size(), 20u) << "the default unique list";
    EXPECT_EQ(game.levels->RecurringLevelsOrder(), (std::vector<int>{3, 4})) << "a good list is kept";
}

TEST(LevelManagerTest, LookupsAnswerByValueAndANeutralDefaultBeyondTheirLists) {
    // A bare engine is enough, since the lookups need only the tables that the builder fills in.
    platform::Engine engine;
    LevelManager& levels = engine.MainScene().CreateObject("LevelManager").AddComponent<LevelManager>();
    LevelLookupsBuilder::Fill(levels);
    EXPECT_EQ(levels.GetSkillTexture(PlayerSkills::Twerk), levels.SkillDoorTextures[1]);
    EXPECT_EQ(levels.GetOutfitTexture(DressType::Maid), levels.OutfitTexture[1]);
    EXPECT_EQ(levels.GetSkinToneTexture(SkinTone::Default), levels.SkinToneTextures[3]);
    EXPECT_EQ(levels.GetCustomerHotTubTexture(CustomerType::Woman), levels.CustomerHotTubTextures[1]);
    const platform::Color pink = levels.GetHairColor(HairColors::Pink);
    EXPECT_FLOAT_EQ(pink.r, LevelLookupsBuilder::HAIR_COLORS[1].r);
    EXPECT_FLOAT_EQ(levels.GetSkinToneColor(SkinTone::Dark).g, LevelLookupsBuilder::SKIN_TONES[2].g);

    platform::DebugLogCapture log;
    // MAX is one past the last real value, so no entry exists for it. The caller still gets a
    // picture it can draw, which must not be one of the doors', as that would pass for a real
    // skill.
    const auto neutral = levels.GetSkillTexture(PlayerSkills::MAX);
    ASSERT_NE(neutral, nullptr);
    for (const auto& picture : levels.SkillDoorTextures) EXPECT_NE(neutral, picture);
    const platform::Color grey = levels.GetHairColor(HairColors::MAX);
    EXPECT_FLOAT_EQ(grey.r, 0.5f);
    EXPECT_FLOAT_EQ(grey.g, 0.5f);
    EXPECT_NE(levels.GetCustomerDefaultTexture(CustomerType::MAX), nullptr);
    EXPECT_TRUE(log.Contains("no skill door picture for PlayerSkills MAX (7)"));
    EXPECT_TRUE(log.Contains("no hair colour for HairColors MAX (6)"));
}

}  // namespace
