#pragma once
// Owner of the overdog: loads and saves its carried dolls ("OverdogData"), hands it the doll of the
// last run when the idle club begins, and switches its movement on and off with the game's events
// (on when the character becomes the overdog, off when the idle club is left; back to its start
// when a new run starts).
//
// A stored "OverdogData" that cannot be read is kept aside under "OverdogData.corrupt" with one log
// line; the overdog then starts with the dolls the scene gives it.
//
// The hand-over of the run's doll is LastRunDoll(): the player manager's current doll, reached
// through the doll bridge. Lifetime: the game scene's. Main loop only.
#include <memory>
#include <string>
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"

namespace platform {
class GameObject;
}

class DollBridge;
class Overdog;

class OverdogManager : public CustomBehaviour {
public:
    static constexpr const char* SAVE_KEY = "OverdogData";

    ::Overdog* Overdog = nullptr;
    std::vector<CustomBehaviour*> IndicatorTargets;

    void Initialize(::GameManager& gameManager) override;
    void Save();
    void Load();
    // Save without the flush: the next flush of the store commits it.
    void WriteRecord();

    void SetDollBridge(std::shared_ptr<DollBridge> bridge) { mDolls = std::move(bridge); }
    DollBridge& Dolls();
    // The doll of the run just finished, handed to the overdog on entering the idle club.
    platform::GameObject* LastRunDoll();

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void OnIdleStarted();
    void OnIdleExit();
    void OnCharacterChanged(CharacterTypes character);
    void OnStartGame();

    std::shared_ptr<DollBridge> mDolls;
    std::string mSaveText;  // kept between saves: a save writes into it without allocating
};
