/*
 * Turns the player's level number into a level slot, brings that slot to life and warms up the one
 * after it. Set-up reads the order lists and the saved passed flag, then ActivateCurrentLevel
 * picks the slots through SetLevelNumbers; each reset to the main menu runs that step again.
 * Completion and failure events change only the passed flag and the saved record, so their effect
 * on the chosen slot shows at the next set-up. The slot indexes, the passed flag and the two order
 * lists are the shared state, and an index of -1 stands for no slot. The lookups at the end are
 * independent of this and fall back to a neutral grey.
 */
#include "levels/LevelManager.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "club/AreaManager.h"
#include "club/PoolManager.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/PreferenceFlags.h"
#include "doll/PlayerManager.h"
#include "levels/Level.h"
#include "levels/LevelPrefab.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureFactory.h"
#include "platform/scene/Transform.h"
#include "platform/util/DebugLog.h"
#include "platform/util/EnumTraits.h"
#include "services/AdsMessages.h"
#include "services/CustomEventManager.h"
#include "services/DefaultConfigValues.h"
#include "services/RemoteConfigKeys.h"
#include "services/RemoteConfigManager.h"

namespace {

// The delayed return to the menu from a run started on a level without content, due when the
// doll would have set off.
constexpr const char* RETURN_WITHOUT_LEVEL = "ReturnToMenuWithoutLevel";
constexpr float RETURN_WITHOUT_LEVEL_SECONDS = 1.0f;

// Shared by both kinds of fallback: LookUpColor returns it and NeutralTexture fills its picture
// with it.
constexpr platform::Color NEUTRAL_COLOR{0.5f, 0.5f, 0.5f, 1.0f};

// Splits at commas and keeps one entry per piece: "3,1,2" gives {3, 1, 2}. A trailing comma adds
// no entry, because the loop stops once the text is used up.
std::vector<int> ParseDefaultList(std::string_view text) {
    std::vector<int> values;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        int value = 0;
        // A piece that does not start with a number, or is too large for an int, leaves value at
        // 0. BadEntries then rejects that 0, so "4,x,2" becomes {4, 0, 2} and the list is not
        // used.
        std::from_chars(piece.data(), piece.data() + piece.size(), value);
        values.push_back(value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return values;
}

// The comma is added only once the text has content, so {7, 0} gives "7,0".
std::string Joined(const std::vector<int>& values) {
    std::string text;
    for (int v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}

// The entries that name no slot (identifiers count from 1).
std::vector<int> BadEntries(const std::vector<int>& order, std::size_t slots) {
    std::vector<int> bad;
    // The test against 1 is needed for 0 as well as for negatives: 0 is not greater than the slot
    // count, so the second test alone would let it through.
    for (int id : order)
        if (id < 1 || static_cast<std::size_t>(id) > slots) bad.push_back(id);
    return bad;
}

// The remote order if every entry names a slot; else the built-in one; else the slots in order.
std::vector<int> UsableOrder(std::string_view key, const std::vector<int>& remote,
                             std::string_view fallbackText, std::size_t slots) {
    // One bad entry rejects the whole list: with 5 slots, {1, 7, 2} is refused because of the 7.
    // Repeated identifiers are accepted, so a slot may appear several times in an order.
    const std::vector<int> bad = BadEntries(remote, slots);
    if (!remote.empty() && bad.empty()) return remote;
    const std::string reason =
        remote.empty() ? "is empty"
                       : "names " + Joined(bad) + ", beyond the " + std::to_string(slots) + " level slots";
    std::vector<int> fallback = ParseDefaultList(fallbackText);
    if (BadEntries(fallback, slots).empty()) {
        platform::DebugLog::Log("Level order \"" + std::string(key) + "\" " + reason +
                                "; using the default \"" + std::string(fallbackText) + "\"");
        return fallback;
    }
    // Last resort: identifiers 1 to slots. With no slots the result is empty, which SlotOfLevel
    // has to allow for.
    fallback.clear();
    for (std::size_t id = 1; id <= slots; ++id) fallback.push_back(static_cast<int>(id));
    platform::DebugLog::Log("Level order \"" + std::string(key) + "\" " + reason +
                            "; the default does not fit the slots either, so they play in their own order");
    return fallback;
}

// A null entry counts as missing, just like an index beyond the list, so a gap in the scene data
// also yields the fallback. The index is kept signed so that a negative enumeration value fails
// the range test instead of wrapping round.
template <typename T, typename E>
T LookUp(const std::vector<T>& list, E value, const char* what, const T& fallback) {
    const auto index = static_cast<long long>(platform::ToInt(value));
    if (index >= 0 && index < static_cast<long long>(list.size()) && list[static_cast<std::size_t>(index)])
        return list[static_cast<std::size_t>(index)];
    std::string name(platform::EnumName(value));
    platform::DebugLog::Log(
        std::string("LevelManager: no ") + what + " for " + std::string(platform::EnumTraits<E>::FullName) +
        " " + (name.empty() ? "?" : name) + " (" + std::to_string(index) + "); using a neutral default");
    return fallback;
}

// Same range rule as LookUp, but without a test of the element itself, since a colour has no null
// state.
template <typename E>
platform::Color LookUpColor(const std::vector<platform::Color>& list, E value, const char* what) {
    const auto index = static_cast<long long>(platform::ToInt(value));
    if (index >= 0 && index < static_cast<long long>(list.size()))
        return list[static_cast<std::size_t>(index)];
    platform::DebugLog::Log(std::string("LevelManager: no ") + what + " for " +
                            std::string(platform::EnumTraits<E>::FullName) + " " +
                            std::string(platform::EnumName(value)) + " (" + std::to_string(index) +
                            "); using a neutral default");
    return NEUTRAL_COLOR;
}

// Created on the first call and then shared by every caller. The texture getters pass it as an
// argument, so the first texture lookup creates it even when the wanted entry exists.
const LevelManager::TexturePtr& NeutralTexture() {
    static const LevelManager::TexturePtr texture = platform::TextureFactory::Solid(NEUTRAL_COLOR);
    return texture;
}

}  // namespace

void LevelManager::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    InitializeLevelFinishPlatform();
    CurrentLevelNumber = ReadLevelNumber();
    // Must come before ActivateCurrentLevel, as the slots are worked out from these lists. Levels
    // has to be filled by then too, because its size decides which entries are valid.
    ReadLevelOrders();
    for (Level* level : Levels) level->Initialize(gameManager);
    for (Level* level : Levels) level->Deactivate();
    // Has to be read before ActivateCurrentLevel. For a recurring level the flag decides between
    // moving on and replaying the saved slot; left at false, a level passed in an earlier session
    // would be played again.
    mCurrentLevelPassed = PreferenceFlags::Read(GameServices::Of(GetEngine()).Preferences(),
                                                Constants::CURRENT_LEVEL_PASSED, false);
    // The source captures this object, which is why UnsubscribeEvents has to replace it with null
    // before the object goes away.
    gameManager.SetCurrentLevelNumberSource([this] { return CurrentLevelNumber; });
    ActivateCurrentLevel();
    // Subscribed last, so the handlers find the orders, the flag and the active slot already set
    // up.
    gameManager.OnResetToMainMenu.Subscribe(this, &LevelManager::OnResetToMainMenu);
    gameManager.OnLevelCompleted.Subscribe(this, &LevelManager::OnLevelCompleted);
    gameManager.OnLevelFailed.Subscribe(this, &LevelManager::OnLevelFailed);
    gameManager.OnStartGame.Subscribe(this, &LevelManager::OnStartGame);
}

// Mirrors the end of Initialize: a subscription added there needs its counterpart here.
void LevelManager::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.SetCurrentLevelNumberSource(nullptr);
    gameManager.OnResetToMainMenu.Unsubscribe(this, &LevelManager::OnResetToMainMenu);
    gameManager.OnLevelCompleted.Unsubscribe(this, &LevelManager::OnLevelCompleted);
    gameManager.OnLevelFailed.Unsubscribe(this, &LevelManager::OnLevelFailed);
    gameManager.OnStartGame.Unsubscribe(this, &LevelManager::OnStartGame);
}

void LevelManager::ReadLevelOrders() {
    using Defaults = Brevan::RemoteConfig::DefaultConfigValues;
    using Keys = Brevan::RemoteConfig::RemoteConfigKeys;
    const ::GameManager* gameManager = GetGameManager();
    const auto* remote = gameManager ? gameManager->RemoteConfigManager : nullptr;
    // Without a remote configuration manager the built-in text is parsed instead. Both sources
    // still go through UsableOrder, so what is stored holds only identifiers from 1 to the number
    // of slots.
    const std::vector<int> unique =
        remote ? remote->GetUniqueLevelsOrder() : ParseDefaultList(Defaults::UNIQUE_LEVELS_ORDER);
    const std::vector<int> recurring =
        remote ? remote->GetRecurringLevelsOrder() : ParseDefaultList(Defaults::RECURRING_LEVELS_ORDER);
    mUniqueLevelsOrder =
        UsableOrder(Keys::UNIQUE_LEVELS_ORDER, unique, Defaults::UNIQUE_LEVELS_ORDER, Levels.size());
    mRecurringLevelsOrder =
        UsableOrder(Keys::RECURRING_LEVELS_ORDER, recurring, Defaults::RECURRING_LEVELS_ORDER, Levels.size());
}

// A missing player manager silently means level 1, while a saved number below 1 is logged first.
int LevelManager::ReadLevelNumber() const {
    const ::GameManager* gameManager = GetGameManager();
    const int number =
        gameManager && gameManager->PlayerManager ? gameManager->PlayerManager->GetLevelNumber() : 1;
    if (number >= 1) return number;
    platform::DebugLog::Log("LevelManager: the saved level number " + std::to_string(number) +
                            " is below 1; playing level 1");
    return 1;
}

// With U = {1, 2, 3} and R = {2, 5}, level 3 gives slot 2, level 4 gives R[0] - 1 = 1, level 5
// gives R[1] - 1 = 4 and level 6 wraps back to slot 1. Numbers below 1 count as level 1.
int LevelManager::SlotOfLevel(long long levelNumber) const {
    const long long index = std::max(levelNumber, 1LL) - 1;
    const long long unique = static_cast<long long>(mUniqueLevelsOrder.size());
    if (index < unique) return mUniqueLevelsOrder[static_cast<std::size_t>(index)] - 1;
    if (mRecurringLevelsOrder.empty()) return -1;  // no slots at all
    const long long recurring = static_cast<long long>(mRecurringLevelsOrder.size());
    return mRecurringLevelsOrder[static_cast<std::size_t>((index - unique) % recurring)] - 1;
}

int LevelManager::GetCurrentLevel() const {
    return SlotOfLevel(CurrentLevelNumber);
}

// Widened before the addition, so the largest int does not overflow.
int LevelManager::GetNextLevel() const {
    return SlotOfLevel(static_cast<long long>(CurrentLevelNumber) + 1);
}

// Despite the name, this is still false while the last unique level is being played: with three
// unique levels, level 3 gives 2 >= 3, and only level 4 gives 3 >= 3.
bool LevelManager::IsLastUniqueLevelPlayed() const {
    return static_cast<long long>(CurrentLevelNumber) - 1 >=
           static_cast<long long>(mUniqueLevelsOrder.size());
}

// The slot saved when this recurring level was set up; a saved slot that does not exist (an edited or
// damaged record) plays the level's slot by the order lists instead.
int LevelManager::SelectedSlot() const {
    const ::GameManager* gameManager = GetGameManager();
    const int slot =
        gameManager && gameManager->PlayerManager ? gameManager->PlayerManager->GetSelectedLevelNumber() : 0;
    // A slot is an index from 0, so with five levels 4 is the last valid one and 5 falls through
    // to the order lists.
    if (slot >= 0 && static_cast<std::size_t>(slot) < Levels.size()) return slot;
    platform::DebugLog::Log("LevelManager: the saved level slot " + std::to_string(slot) +
                            " does not exist; playing the slot of level " +
                            std::to_string(CurrentLevelNumber));
    return GetCurrentLevel();
}

// Unique levels follow from the number alone, whether replayed or new. Recurring levels also
// depend on the passed flag: a passed one moves on to a new slot and saves it, any other replays
// the saved slot, even if the order lists have changed since.
void LevelManager::SetLevelNumbers() {
    CurrentLevelNumber = ReadLevelNumber();
    if (!IsLastUniqueLevelPlayed()) {
        mActivatedLevelNumber = GetCurrentLevel();
    } else if (mCurrentLevelPassed) {
        // mNextLevelNumber still holds the choice of the previous set-up, the slot that was
        // preloaded. It is -1 at the first set-up after a start, when the order lists decide.
        mActivatedLevelNumber = mNextLevelNumber >= 0 ? mNextLevelNumber : GetCurrentLevel();
        // The pass is used up here. If the flag stayed set, another return to the menu without
        // playing would move on to yet another slot.
        UpdateCurrentLevelPassedData(false);
        ::GameManager* gameManager = GetGameManager();
        if (gameManager && gameManager->PlayerManager)
            gameManager->PlayerManager->UpdateSelectedLevelNumber(mActivatedLevelNumber);
    } else {
        mActivatedLevelNumber = SelectedSlot();
    }
    // Must stay last, since the passed branch above needs the old value.
    mNextLevelNumber = GetNextLevel();
}

// The unload test relies on the old slot indexes and the old flag, so it has to run before
// SetLevelNumbers replaces them. With slot 2 active, slot 4 next and the level passed, slot 2 is
// unloaded. If both are the same slot, its file is kept because it is about to be played again.
void LevelManager::ActivateCurrentLevel() {
    // Out-of-range indexes, including -1, become null, so each step below is simply skipped for
    // them.
    auto slot = [this](int index) -> Level* {
        return index >= 0 && static_cast<std::size_t>(index) < Levels.size()
                   ? Levels[static_cast<std::size_t>(index)]
                   : nullptr;
    };
    // Leaving a passed level for another: its file is not needed again.
    if (mActivatedLevelNumber >= 0 && mActivatedLevelNumber != mNextLevelNumber && mCurrentLevelPassed)
        if (Level* left = slot(mActivatedLevelNumber)) left->UnloadLevel();
    SetLevelNumbers();
    // Every slot is deactivated, the chosen one included, so a replayed slot also goes through
    // Deactivate before Activate.
    for (Level* level : Levels) level->Deactivate();
    if (Level* active = slot(mActivatedLevelNumber)) active->Activate();
    // With a single-entry recurring list the next slot can be the active one, which then receives
    // both calls.
    if (Level* next = slot(mNextLevelNumber)) next->LoadLevel(false);
}

// Null until the first set-up has chosen a slot, or when there are no slots.
Level* LevelManager::GetActivatedLevel() const {
    if (mActivatedLevelNumber < 0 || static_cast<std::size_t>(mActivatedLevelNumber) >= Levels.size())
        return nullptr;
    return Levels[static_cast<std::size_t>(mActivatedLevelNumber)];
}

LevelPrefab* LevelManager::GetActivatedLevelPrefab() const {
    const Level* level = GetActivatedLevel();
    return level ? level->GetLevelPrefab() : nullptr;
}

void LevelManager::UpdateCurrentLevelPassedData(bool isPassed) {
    mCurrentLevelPassed = isPassed;
    PreferenceFlags::Write(GameServices::Of(GetEngine()).Preferences(), Constants::CURRENT_LEVEL_PASSED,
                           isPassed);
}

void LevelManager::OnResetToMainMenu() {
    // Cancelled first so that a pending return from the run just left cannot fire during a later
    // one.
    CancelInvoke(RETURN_WITHOUT_LEVEL);
    ActivateCurrentLevel();
}

void LevelManager::OnStartGame() {
    // A level whose file could not be read has no doll: such a run could never end. When the run
    // should set off and nothing has ended it, the player goes back to the menu and is told.
    const Level* level = GetActivatedLevel();
    // Only a failed slot arms the delayed return; a slot in another state, or no slot, leaves the
    // run alone.
    if (!level || level->State() != Level::SlotState::Failed) return;
    Invoke(RETURN_WITHOUT_LEVEL, RETURN_WITHOUT_LEVEL_SECONDS, [this] {
        ::GameManager* gameManager = GetGameManager();
        if (!gameManager) return;
        platform::DebugLog::Log("LevelManager: level " + std::to_string(CurrentLevelNumber) +
                                " has no content to play; back to the menu");
        gameManager->ResetToMainMenu();
        Brevan::Ads::ShowBroadcastMessage(*gameManager, LEVEL_NOT_READY_MESSAGE);
    });
}

void LevelManager::OnLevelCompleted() {
    CancelInvoke(RETURN_WITHOUT_LEVEL);
    // The flag is set before the saved number advances, so the next set-up finds both the new
    // number and the pass. CurrentLevelNumber is left untouched, and the events sent by
    // CompleteLevel carry the number of the completed level.
    UpdateCurrentLevelPassedData(true);
    CompleteLevel();
}

void LevelManager::CompleteLevel() {
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    if (gameManager->CustomEventManager) {
        gameManager->CustomEventManager->SendLevelCompleted(CurrentLevelNumber);
        gameManager->CustomEventManager->SendAttributionEvents(CurrentLevelNumber);
    }
    // Done even when there is no event manager, so progress does not depend on reporting.
    if (gameManager->PlayerManager) gameManager->PlayerManager->UpdateLevelData();
}

void LevelManager::OnLevelFailed() {
    CancelInvoke(RETURN_WITHOUT_LEVEL);
    // With the flag cleared and the saved number not advanced here, the next set-up offers the
    // same level again.
    UpdateCurrentLevelPassedData(false);
    ::GameManager* gameManager = GetGameManager();
    if (gameManager && gameManager->CustomEventManager)
        gameManager->CustomEventManager->SendLevelFailed(CurrentLevelNumber);
}

// Only z changes: a track ending at 120 puts the platform at 133.5.
void LevelManager::UpdateLevelFinishPosition(float zPos) {
    if (LevelFinishPlatform) {
        platform::Transform& finish = LevelFinishPlatform->GetTransform();
        const platform::Vector3 at = finish.Position();
        finish.SetPosition({at.x, at.y, zPos + FINISH_PLATFORM_OFFSET});
    }
    // The order matters: the walkable surface is rebuilt where the platform now stands, and only
    // then are the customers placed on it.
    RebuildFinishNavigation();
    RealignClubCustomers();
}

void LevelManager::InitializeLevelFinishPlatform() {
    if (LevelFinishPlatform && GetGameManager()) LevelFinishPlatform->Initialize(*GetGameManager());
}

void LevelManager::RebuildFinishNavigation() {
    if (::GameManager* gameManager = GetGameManager(); gameManager && gameManager->PoolManager)
        gameManager->PoolManager->RebuildNavigation();
}

void LevelManager::RealignClubCustomers() {
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    // Seated customers first, then the walking ones are put at their destinations.
    if (gameManager->AreaManager) gameManager->AreaManager->ReAlignCustomersInUnits();
    if (gameManager->PoolManager) gameManager->PoolManager->InterruptCustomers();
}

// This and the getters below index their list by the enumeration's number, so the order of each
// list must match its enumeration. A changed enumeration needs its list changed with it.
LevelManager::TexturePtr LevelManager::GetSkillTexture(PlayerSkills skill) const {
    return LookUp(SkillDoorTextures, skill, "skill door picture", NeutralTexture());
}
LevelManager::TexturePtr LevelManager::GetOutfitTexture(DressType dressType) const {
    return LookUp(OutfitTexture, dressType, "outfit picture", NeutralTexture());
}
LevelManager::TexturePtr LevelManager::GetSkinToneTexture(SkinTone skinTone) const {
    return LookUp(SkinToneTextures, skinTone, "skin texture", NeutralTexture());
}
platform::Color LevelManager::GetSkinToneColor(SkinTone skinTone) const {
    return LookUpColor(SkinToneColors, skinTone, "skin tone colour");
}
platform::Color LevelManager::GetHairColor(::HairColors hairColor) const {
    return LookUpColor(HairColors, hairColor, "hair colour");
}
LevelManager::TexturePtr LevelManager::GetCustomerDefaultTexture(CustomerType customerType) const {
    return LookUp(CustomerDefaultTextures, customerType, "customer look", NeutralTexture());
}
LevelManager::TexturePtr LevelManager::GetCustomerHotTubTexture(CustomerType customerType) const {
    return LookUp(CustomerHotTubTextures, customerType, "customer hot tub look", NeutralTexture());
}
