#pragma once
// What the autoplay bot looks at before every frame: the few things a player would see, copied
// straight from the game's objects by the host (GameHost::ReadBotView). Each member holds what the
// state dump shows under the name in its comment, rounded the same way, so the bot decides exactly
// as it would reading the dump; building it costs no text and almost no allocation.
#include <optional>
#include <vector>

#include "core/Enums.h"
#include "platform/math/Vector3.h"

namespace app {

// One unit of the club ("club": per area, per unit).
struct BotUnitView {
    int Id = -1;                                      // "id"
    IdleUnitUnlockState State = IdleUnitUnlockState::Locked;  // "state"
    long long Deposited = 0;                          // "deposited"
    long long Price = 0;                              // "price"
    bool HasDoll = false;                             // "hasDoll"
    int RemainingHp = 0;                              // "remainingHp"

    bool Bought() const { return State == IdleUnitUnlockState::Unlocked; }
    bool LivingDoll() const { return HasDoll && RemainingHp > 0; }
    bool operator==(const BotUnitView&) const = default;
};

struct BotDollView {
    int Hp = 0;              // "doll.hp"
    bool Running = false;    // "doll.run" is "running"
    float RootX = 0.0f;      // "doll.position" x, to the millimetre
    float RootZ = 0.0f;      // "doll.position" z, to the millimetre
    float PelvisX = 0.0f;    // "doll.pelvis" x, to the millimetre
    bool operator==(const BotDollView&) const = default;
};

struct BotOverdogView {
    platform::Vector3 At;  // "overdog.position", to the millimetre
    int Dolls = 0;         // "overdog.dolls"
    bool operator==(const BotOverdogView&) const = default;
};

struct BotResultView {
    enum class Page { None, Success, Failure };
    bool Shown = false;     // "result.shown"
    Page Which = Page::None;  // "result.page" (None without the panel)
    bool Claim = false;     // "result.buttons.claim"
    bool Continue = false;  // "result.buttons.continue"
    bool Replay = false;    // "result.buttons.replay"
    bool operator==(const BotResultView&) const = default;
};

struct BotView {
    // Everything below is there only once the game scene is up (a GameManager exists).
    bool GameUp = false;
    GameTypes Mode = GameTypes::InGame;  // "mode"
    int Level = 0;                       // "level"
    long long Money = 0;                 // "money"
    // "activeSlot" and "levelSlots": the active slot (-1 for none) and whether its level file failed.
    int ActiveSlot = -1;
    bool ActiveSlotFailed = false;
    bool MainMenuShown = false;     // "panels" holds "MainMenu"
    bool TipBoxRewardShown = false;  // "panels" holds "TipBoxReward"
    bool SwipeMechanic = false;     // "mechanic" is "Swipe"
    bool Interactable = false;      // "interactable"
    bool FinishCrossed = false;     // "finish.state" is "crossed" or "started"
    BotResultView Result;           // "result"
    std::optional<BotDollView> Doll;        // "doll"
    std::optional<BotOverdogView> Overdog;  // "overdog"
    std::optional<int> TipBoxValue;         // "tipBox.value"
    std::vector<BotUnitView> Units;         // "club", areas in order

    bool operator==(const BotView&) const = default;
    bool InMode(GameTypes mode) const { return GameUp && Mode == mode; }
    const BotUnitView* Unit(int id) const {
        for (const BotUnitView& unit : Units)
            if (unit.Id == id) return &unit;
        return nullptr;
    }
};

}  // namespace app
