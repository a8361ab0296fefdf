#pragma once
// The way to the current run doll and to the player record: money, level number, selected level slot,
// roster selection and name. Every change edits the record held by the saved-data converter
// (JsonConverter) and saves the whole record at once, so an abrupt end loses nothing.
//
// Money always moves through CoinCountUpdated(signed amount): add, save, then raise
// OnCoinCountChanged(amount) so money displays redraw from GetTotalCoinCount(). The total saturates
// at the limits of int rather than wrapping round.
//
// Initialised by the game manager (after input and sound); subscribes to OnStartGame,
// OnResetToMainMenu, OnGameFinished and OnIdleExit. Of these only OnResetToMainMenu acts: it gives
// control back to the doll (CharacterChanged(Player)).
// Without a converter (a scene set up without one) reads give the first-run values and changes are
// not saved; a line is logged once.
#include <string>

#include "core/CustomBehaviour.h"
#include "platform/events/Event.h"

class Player;
class PlayerData;
class PlayerSerializer;

class PlayerManager : public CustomBehaviour {
public:
    static constexpr const char* DEFAULT_PLAYER_NAME = "Player";

    // The run's doll, set by the level set-up when a level's content is activated (LevelPrefab) and
    // cleared when that content is destroyed; nullptr while no level is active.
    ::Player* CurrentPlayer = nullptr;
    // The doll serializer (a scene reference), initialised with the same game manager.
    ::PlayerSerializer* Serializer = nullptr;
    platform::Event<int> OnCoinCountChanged;

    void Initialize(::GameManager& gameManager) override;

    // Adds a signed amount (negative spends), saves, then raises OnCoinCountChanged(amount).
    void CoinCountUpdated(int amount);
    // Adds a signed amount and saves.
    void UpdateCoinCountData(int amount);
    int GetTotalCoinCount() const;
    bool CanPurchase(int cost) const { return GetTotalCoinCount() >= cost; }

    // LevelNumber += 1, saved.
    void UpdateLevelData();
    int GetLevelNumber() const;
    int GetSelectedLevelNumber() const;
    void UpdateSelectedLevelNumber(int number);
    // The saved name, or "Player" when it is empty.
    std::string GetName() const;
    void UpdateNameData(const std::string& name);
    int GetSelectedPlayerId() const;
    void UpdateSelectedPlayerId(int id);

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void OnStartGame() {}
    void OnResetToMainMenu();
    void OnGameFinished() {}
    void OnIdleExit() {}

    // The record to change (nullptr without a converter) and its save.
    ::PlayerData* Record() const;
    void Save();

    mutable bool mMissingConverterLogged = false;
};
