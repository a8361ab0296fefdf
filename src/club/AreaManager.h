#pragma once
// The club's areas and, through them, every unit; the unlock hierarchy that decides which units
// are on offer; the saved state of the units (one "Dance" / "Stage" / "Bar" / "HotTub" record each);
// the club-wide money queries.
//
// Start-up (Initialize, after the level manager): subscribe Save to OnIdleExit, Load, give the
// initial units, CheckUnlockHierarchy, then initialise every area in AreaList order. Nothing is
// saved at start-up: the first save comes with the first save trigger (leaving the idle club, a
// purchase completed or left, a doll placed or a dead one removed).
//
// Saving writes the four area records and then flushes once, so the club's records are committed
// together in one transaction: a kill between two areas can never leave the club half saved.
// A purchase step writes its area's record just before the money change flushes, so the money
// taken and the money paid in are committed together: a kill loses or makes no money.
//
// A stored record that is not readable is kept aside under "<key>.corrupt" with one log line; its
// units keep their scene values and the next save writes a fresh record.
//
// Seams: dolls are reached through a DollBridge (SetDollBridge; a StandInDollBridge until one is
// set) and customers through a spawner the customer pool installs (SetCustomerSpawner).
// Lifetime: the game scene's. Main loop only.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "club/UnitData.h"
#include "club/UnlockHierarchy.h"
#include "core/CustomBehaviour.h"
#include "core/Enums.h"

namespace platform {
class Transform;
}

class AreaBase;
class DollBridge;
class UnitBase;
class UnitCustomer;

class AreaManager : public CustomBehaviour {
public:
    using CustomerSpawner = std::function<UnitCustomer*(platform::Transform& anchor, AreaTypes kind)>;

    // Template name of the money that flies to a unit being bought.
    std::string MoneyPrefab;
    std::vector<AreaBase*> AreaList;
    std::vector<UnitBase*> InitialUnlockedUnitBases;
    // First tier first; the first tier is always on offer.
    std::vector<UnlockHierarchy> UnlockHierarchies;

    void Initialize(::GameManager& gameManager) override;
    void Load();
    void Save();
    // Sets the saved record of the area holding `unit` in the store without flushing: the next flush
    // (a purchase step's money change) commits both in one transaction.
    void WriteRecordOf(const UnitBase& unit);
    void CheckUnlockHierarchy();
    // The MoneyPosition of the next unit that can be bought, or nullptr.
    platform::Transform* GetTargetOnHierarchy() const;
    int GetTotalMoney() const;
    int GetCollectedMoney() const;
    void ReAlignCustomersInUnits();

    void SetDollBridge(std::shared_ptr<DollBridge> bridge) { mDolls = std::move(bridge); }
    // The bridge in use (a stand-in one is made on first use when none was set).
    DollBridge& Dolls();
    void SetCustomerSpawner(CustomerSpawner spawner) { mSpawner = std::move(spawner); }
    // A customer walking to the anchor, or nullptr while there is no customer pool.
    UnitCustomer* SpawnCustomer(platform::Transform& anchor, AreaTypes kind);

    // Every unit of every area, in AreaList and UnitList order.
    std::vector<UnitBase*> AllUnits() const;

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void WriteRecord(const AreaBase& area);
    void GiveInitialUnits();
    static bool IsComplete(const UnlockHierarchy& tier);

    // The JSON text of each unit's record as last written, with the record it was made from: a
    // save serialises only the units that changed (a purchase step changes one unit's deposit).
    struct UnitText {
        ::UnitData Data;
        std::string Text;
    };
    std::unordered_map<const UnitBase*, UnitText> mUnitTexts;
    std::shared_ptr<DollBridge> mDolls;
    CustomerSpawner mSpawner;
};
