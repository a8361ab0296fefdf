#pragma once
// Decides which level slot is played for the player's level number, keeps that number and the
// current-level-passed flag, activates the chosen slot and preloads the next one, reports level
// completion and failure, and advances the saved level number. It also holds the game's lookup
// lists of textures and colours and the names of the gate door templates.
//
// Level number N maps onto a slot through the unique order list U (played once) and the recurring
// list R (repeated): slot U[N-1]-1 while N-1 < |U|, else R[(N-1-|U|) mod |R|]-1. The lists are the
// remote values; a list that names an identifier beyond the slots is logged and the built-in list
// is used (and, should even that not fit the slots, the slots in their own order).
//
// Initialised by the game manager after the pool manager; it installs itself as the game
// manager's level number source and subscribes to OnResetToMainMenu, OnLevelCompleted and
// OnLevelFailed (removed when destroyed). Scene data: Levels (the slots, in identifier order), the
// finish platform, the lookup lists and template names (set by the game scene's builder).
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"
#include "platform/math/Color.h"

class Level;
class LevelPrefab;

namespace platform {
class Texture;
}

class LevelManager : public CustomBehaviour {
public:
    // The finish platform stands this far beyond the track's end.
    static constexpr float FINISH_PLATFORM_OFFSET = 13.5f;
    // Shown when a run is started on a level whose file could not be read.
    static constexpr const char* LEVEL_NOT_READY_MESSAGE = "Level not ready...";
    using TexturePtr = std::shared_ptr<platform::Texture>;

    // The level number being played, from 1; read from the player record at every set-up, so
    // after a completion it still names the completed level until the next set-up.
    int CurrentLevelNumber = 1;
    // The finish platform (which also carries the club); its own class comes with the finish.
    CustomBehaviour* LevelFinishPlatform = nullptr;
    // The level slots: identifier k is slot k - 1.
    std::vector<Level*> Levels;

    // The gate door templates the gate rows copy (names in the engine's template registry).
    std::string BodyResizerPrefab = "BodyResizer";
    std::string HairSelectorPrefab = "HairSelector";
    std::string ClothesChanger = "ClothesChanger";
    std::string SkillDoorPrefab = "SkillDoor";
    std::string SkinToneDoor = "SkinToneDoor";
    std::string HairColorDoorPrefab = "HairColorDoor";

    // Lookup lists, indexed by the enumeration value.
    std::vector<TexturePtr> SkillDoorTextures;        // by PlayerSkills
    std::vector<TexturePtr> OutfitTexture;            // by DressType
    std::vector<TexturePtr> SkinToneTextures;         // by SkinTone
    std::vector<platform::Color> SkinToneColors;      // by SkinTone
    std::vector<platform::Color> HairColors;          // by HairColors
    std::vector<TexturePtr> CustomerDefaultTextures;  // by CustomerType
    std::vector<TexturePtr> CustomerHotTubTextures;   // by CustomerType

    void Initialize(::GameManager& gameManager) override;

    // Chooses the active and the next slot for the player record's level number.
    void SetLevelNumbers();
    // Slot of CurrentLevelNumber / of the level after it.
    int GetCurrentLevel() const;
    int GetNextLevel() const;
    // The unique list is used up: CurrentLevelNumber - 1 >= its length.
    bool IsLastUniqueLevelPlayed() const;
    Level* GetActivatedLevel() const;
    LevelPrefab* GetActivatedLevelPrefab() const;
    // Sets the passed flag, stores it under "CurrentLevelPassed" as 1 or 0, flushes.
    void UpdateCurrentLevelPassedData(bool isPassed);
    // Called by the level content once built: the finish platform moves to z = zPos + 13.5.
    void UpdateLevelFinishPosition(float zPos);
    // Releases the active slot when it is left for good, sets up the slots, activates the chosen
    // one and preloads the next.
    void ActivateCurrentLevel();

    // --- lookups: the element at the value's number; a value beyond the list is logged and gets a
    // neutral default (a plain grey texture, a mid grey colour).
    TexturePtr GetSkillTexture(PlayerSkills skill) const;
    TexturePtr GetOutfitTexture(DressType dressType) const;
    TexturePtr GetSkinToneTexture(SkinTone skinTone) const;
    platform::Color GetSkinToneColor(SkinTone skinTone) const;
    platform::Color GetHairColor(::HairColors hairColor) const;
    TexturePtr GetCustomerDefaultTexture(CustomerType customerType) const;
    TexturePtr GetCustomerHotTubTexture(CustomerType customerType) const;

    // --- state, for the dump and checks
    int ActivatedLevelNumber() const { return mActivatedLevelNumber; }
    int NextLevelNumber() const { return mNextLevelNumber; }
    bool IsCurrentLevelPassed() const { return mCurrentLevelPassed; }
    const std::vector<int>& UniqueLevelsOrder() const { return mUniqueLevelsOrder; }
    const std::vector<int>& RecurringLevelsOrder() const { return mRecurringLevelsOrder; }

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void OnStartGame();
    void OnResetToMainMenu();
    void OnLevelCompleted();
    void OnLevelFailed();
    void CompleteLevel();
    void ReadLevelOrders();
    int ReadLevelNumber() const;
    int SlotOfLevel(long long levelNumber) const;
    int SelectedSlot() const;

    // --- seams for the finish platform and the club
    // The platform initialises its tip box, finish line and next-level trigger (with the finish).
    void InitializeLevelFinishPlatform();
    // The walkable surface of the platform's area is rebuilt where it now stands (with the finish).
    void RebuildFinishNavigation();
    // The area manager re-aligns seated customers and the pool manager interrupts walking ones
    // (with the club).
    void RealignClubCustomers();

    int mActivatedLevelNumber = -1;
    int mNextLevelNumber = -1;
    bool mCurrentLevelPassed = false;
    std::vector<int> mUniqueLevelsOrder;
    std::vector<int> mRecurringLevelsOrder;
};
