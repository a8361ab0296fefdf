/*
 * Restores the club's units from the preference store, decides which of them are on offer, and
 * adds up their money. Start-up lays the saved records over the units first, then unlocks the free
 * ones and moves the tiers on, so both steps judge restored states. Saving runs the other way:
 * each unit hands out its record, and an area's records become one JSON text under the area's key.
 * Unlock progress lives in the units themselves, and the tiers are judged from it afresh on each
 * call.
 */
#include "club/AreaManager.h"

#include <algorithm>

#include "club/AreaBase.h"
#include "club/StandInDollBridge.h"
#include "club/UnitBase.h"
#include "club/UnitsData.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/MoneyMath.h"
#include "platform/storage/JsonRecord.h"
#include "platform/util/DebugLog.h"

// The order matters: unlocking before Load would let a saved record overwrite the unlock, and the
// areas come last so that each unit's own Initialize finds its final start-up state.
void AreaManager::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    gameManager.OnIdleExit.Subscribe(this, &AreaManager::Save);
    Load();
    GiveInitialUnits();
    CheckUnlockHierarchy();
    for (AreaBase* area : AreaList)
        if (area) area->Initialize(gameManager);
}

void AreaManager::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnIdleExit.Unsubscribe(this, &AreaManager::Save);
}

// The reference does not share ownership of the bridge, so a caller should ask again rather than
// keep it across a SetDollBridge call.
DollBridge& AreaManager::Dolls() {
    if (!mDolls) mDolls = std::make_shared<StandInDollBridge>();
    return *mDolls;
}

UnitCustomer* AreaManager::SpawnCustomer(platform::Transform& anchor, AreaTypes kind) {
    return mSpawner ? mSpawner(anchor, kind) : nullptr;
}

std::vector<UnitBase*> AreaManager::AllUnits() const {
    std::vector<UnitBase*> units;
    for (const AreaBase* area : AreaList)
        if (area)
            for (UnitBase* unit : area->UnitList)
                if (unit) units.push_back(unit);
    return units;
}

// --- saved units --------------------------------------------------------------------------------

void AreaManager::Load() {
    platform::PreferenceStore& store = GameServices::Of(GetEngine()).Preferences();
    for (AreaBase* area : AreaList) {
        if (!area) continue;
        const std::string key = area->SaveKey();
        // An area without a record, as on a first start, keeps the unit values it already has.
        if (!store.HasKey(key)) continue;
        UnitsData saved;
        platform::JsonReadReport report;
        if (!platform::FromJson(store.GetString(key), saved, &report)) {
            store.KeepAside(key, report.Refused);
            platform::DebugLog::Log("AreaManager: the saved units of " + key +
                                    " cannot be read; its units start as the club gives them");
            // Skipping the copy below keeps a partly read record from reaching the units.
            continue;
        }
        // Fewer records than units restore the first units only; extra records are ignored.
        for (std::size_t i = 0; i < saved.Data.size() && i < area->UnitList.size(); ++i)
            if (area->UnitList[i]) area->UnitList[i]->UnitData = saved.Data[i];
    }
}

// The text is exactly platform::ToJson of a UnitsData holding every unit's record: the compact
// form of an array is its elements' compact forms joined by commas.
void AreaManager::WriteRecord(const AreaBase& area) {
    std::string text = "{\"Data\":[";
    bool first = true;
    for (const UnitBase* unit : area.UnitList) {
        if (!unit) continue;
        // A unit seen for the first time gets an entry with empty text, which forces the first
        // serialisation. Later calls reuse the text while the record compares equal, so a new
        // field of UnitData must also take part in its operator==, or a change to it would not be
        // saved.
        UnitText& cached = mUnitTexts[unit];
        const UnitData record = unit->RecordToStore();
        if (cached.Text.empty() || !(cached.Data == record)) {
            cached.Data = record;
            cached.Text = platform::ToJson(record);
        }
        if (!first) text += ',';
        first = false;
        text += cached.Text;
    }
    text += "]}";
    // This only sets the text; committing it is left to the caller's flush.
    GameServices::Of(GetEngine()).Preferences().SetString(area.SaveKey(), text);
}

void AreaManager::Save() {
    for (const AreaBase* area : AreaList)
        if (area) WriteRecord(*area);
    GameServices::Of(GetEngine()).Preferences().Flush();
}

// The whole area is rewritten, since its units share one key. A unit that is in no area's list
// writes nothing.
void AreaManager::WriteRecordOf(const UnitBase& unit) {
    for (const AreaBase* area : AreaList)
        if (area && std::find(area->UnitList.begin(), area->UnitList.end(), &unit) != area->UnitList.end())
            return WriteRecord(*area);
}

// --- the unlock hierarchy -----------------------------------------------------------------------

void AreaManager::GiveInitialUnits() {
    for (UnitBase* unit : InitialUnlockedUnitBases)
        if (unit && unit->GetState() != IdleUnitUnlockState::Unlocked)
            unit->SetState(IdleUnitUnlockState::Unlocked, false);
    // The return also protects the front() call below, which is undefined on an empty vector.
    if (UnlockHierarchies.empty()) {
        platform::DebugLog::Log("AreaManager: the club has no unlock tier; no unit is offered");
        return;
    }
    for (UnitBase* unit : UnlockHierarchies.front().PurchasableUnitBases) {
        if (!unit) continue;
        const IdleUnitUnlockState state = unit->GetState();
        // Locked is the state of a unit on offer, while PlayToUnlock is still waiting for its
        // tier. Units already Unlocked are left alone, so a bought unit is not put up for sale
        // again at the next start.
        if (state == IdleUnitUnlockState::PlayToUnlock || state == IdleUnitUnlockState::Locked)
            unit->SetState(IdleUnitUnlockState::Locked, false);
    }
}

// Null entries do not count, so a tier that is empty or holds only nulls is complete and never
// blocks the tiers after it.
bool AreaManager::IsComplete(const UnlockHierarchy& tier) {
    for (const UnitBase* unit : tier.PurchasableUnitBases)
        if (unit && unit->UnitData.UnlockState != IdleUnitUnlockState::Unlocked) return false;
    return true;
}

// Opens the first incomplete tier and stops there. With tiers {A, B} and {C}, A Unlocked and B
// Locked, nothing changes and C stays PlayToUnlock; once B is Unlocked, the next call turns C to
// Locked. Calling it again without a purchase changes nothing.
void AreaManager::CheckUnlockHierarchy() {
    for (const UnlockHierarchy& tier : UnlockHierarchies) {
        if (IsComplete(tier)) continue;
        for (UnitBase* unit : tier.PurchasableUnitBases)
            if (unit && unit->GetState() == IdleUnitUnlockState::PlayToUnlock)
                unit->SetState(IdleUnitUnlockState::Locked, false);
        return;
    }
}

// Unlike CheckUnlockHierarchy, this goes on to later tiers when an incomplete one has no Locked
// unit.
platform::Transform* AreaManager::GetTargetOnHierarchy() const {
    for (const UnlockHierarchy& tier : UnlockHierarchies) {
        if (IsComplete(tier)) continue;
        for (const UnitBase* unit : tier.PurchasableUnitBases)
            if (unit && unit->GetState() == IdleUnitUnlockState::Locked) return unit->MoneyPosition;
    }
    return nullptr;
}

// --- money --------------------------------------------------------------------------------------

int AreaManager::GetTotalMoney() const {
    int total = 0;
    // AllUnits has already dropped null areas and units, so the loops here need no check.
    for (const UnitBase* unit : AllUnits()) total = MoneyMath::Add(total, unit->GetTotalMoney());
    return total;
}

int AreaManager::GetCollectedMoney() const {
    int total = 0;
    for (const UnitBase* unit : AllUnits()) total = MoneyMath::Add(total, unit->GetCollectedMoney());
    return total;
}

void AreaManager::ReAlignCustomersInUnits() {
    for (UnitBase* unit : AllUnits()) unit->ReAlignCustomers();
}
