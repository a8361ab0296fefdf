/*
 * Takes one place of the club through its stages: it is paid for in steps, given a doll, and then
 * earns money until the doll's life is used up. UnitData holds the state these stages share and
 * save. The overdog's entry leads to Purchase or PuttingDoll, depending on GetState; CheckCycle
 * calls customers and lays out money, and PayOutPiece handles each collected piece and closes the
 * cycle when none is left. TotalPrice and UnitData have to be set before Initialize, which clamps
 * and shows them. Where coins and the record change together, the record is written first and the
 * coin change commits both.
 */
#include "club/UnitBase.h"

#include <algorithm>

#include "club/AreaManager.h"
#include "club/DollBridge.h"
#include "club/IdleMoneyPiece.h"
#include "club/Overdog.h"
#include "club/UnitCustomer.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/MoneyMath.h"
#include "doll/PlayerManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/TransformTween.h"
#include "platform/ui/Text.h"
#include "platform/util/DebugLog.h"
#include "services/CustomEventManager.h"

using platform::GameObject;

namespace {

// A doll on show takes part in no trigger: only the overdog fires the club's volumes, and her
// animated body parts would otherwise be tested against her unit's volume every physics step.
void KeepOutOfTriggers(GameObject& doll) {
    for (platform::Collider* part : doll.GetComponentsInChildren<platform::Collider>(true))
        part->SetTriggerEvents(false);
}

}  // namespace

// --- set-up -------------------------------------------------------------------------------------

void UnitBase::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // The order matters from here on: the price label and the doll read the clamped numbers, and
    // CheckCycle needs the doll and the money pieces set up, because it may activate the pieces
    // and updates the doll's life display.
    KeepStoredNumbersInRange();
    UpdateStateObjects();
    UpdatePriceText();
    InitializeDoll();
    for (IdleMoneyPiece* piece : CollectibleIdleMoneyList)
        if (piece) piece->InitializePiece(gameManager, *this);
    CheckCycle();
    gameManager.OnIdleExit.Subscribe(this, &UnitBase::OnIdleExit);
    gameManager.OnStartGame.Subscribe(this, &UnitBase::OnStartGame);
    gameManager.OnIdleEntered.Subscribe(this, &UnitBase::OnIdleEntered);
}

void UnitBase::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnIdleExit.Unsubscribe(this, &UnitBase::OnIdleExit);
    gameManager.OnStartGame.Unsubscribe(this, &UnitBase::OnStartGame);
    gameManager.OnIdleEntered.Unsubscribe(this, &UnitBase::OnIdleEntered);
}

void UnitBase::OnStartGame() {
    // Only the money pieces are reset; customers, doll and life stay as they are.
    for (IdleMoneyPiece* piece : CollectibleIdleMoneyList)
        if (piece) piece->ResetMoney();
}

// The record may come from a damaged or edited store: a deposit holds 0 up to the price, a doll's
// life 0 up to a whole doll's.
void UnitBase::KeepStoredNumbersInRange() {
    // The upper bound is kept at 0 or more because std::clamp is undefined when its upper bound
    // lies below its lower one. For a price of 300, a stored 450 becomes 300 and a stored -5
    // becomes 0. Deposit relies on this range when it subtracts without a further check.
    const int deposit = std::clamp(UnitData.DepositedPrice, 0, std::max(TotalPrice, 0));
    if (deposit != UnitData.DepositedPrice) {
        platform::DebugLog::Log("UnitBase: unit " + std::to_string(ID) + " had " +
                                std::to_string(UnitData.DepositedPrice) + " paid in for a price of " +
                                std::to_string(TotalPrice) + "; using " + std::to_string(deposit));
        UnitData.DepositedPrice = deposit;
    }
    const int life = std::clamp(UnitData.RemainingHp, 0, MAX_DOLL_HP);
    if (life != UnitData.RemainingHp) {
        platform::DebugLog::Log("UnitBase: unit " + std::to_string(ID) + " had a doll life of " +
                                std::to_string(UnitData.RemainingHp) + "; using " + std::to_string(life));
        UnitData.RemainingHp = life;
    }
}

::AreaManager* UnitBase::Areas() const {
    const ::GameManager* gameManager = GetGameManager();
    return gameManager ? gameManager->AreaManager : nullptr;
}

DollBridge* UnitBase::Dolls() const {
    ::AreaManager* areas = Areas();
    return areas ? &areas->Dolls() : nullptr;
}

GameObject* UnitBase::CurrentDoll() const {
    // The raw pointer is handed out only while the watched object lives, so a doll destroyed
    // elsewhere reads as null. Other methods go through this one instead of reading mCurrentDoll.
    return mCurrentDollLife.expired() ? nullptr : mCurrentDoll;
}

// --- state --------------------------------------------------------------------------------------

void UnitBase::SetState(IdleUnitUnlockState state, bool checkHierarchy) {
    if (state == UnitData.UnlockState) return;
    // The state is set before the hierarchy check and the save, so both work with the new one.
    UnitData.UnlockState = state;
    if (checkHierarchy) {
        if (::AreaManager* areas = Areas()) {
            areas->CheckUnlockHierarchy();
            areas->Save();
        }
    }
    UpdateStateObjects();
}

::UnitData UnitBase::RecordToStore() const {
    ::UnitData record = UnitData;
    // Only the copy is changed; the live unit still opens through SetState. A unit priced 200 with
    // 200 paid in but still Locked is stored as Unlocked. The test for a price above 0 keeps a
    // unit without a price from counting as paid, since its deposit of 0 would already reach it.
    if (record.UnlockState == IdleUnitUnlockState::Locked && TotalPrice > 0 && record.DepositedPrice >= TotalPrice)
        record.UnlockState = IdleUnitUnlockState::Unlocked;
    return record;
}

void UnitBase::UpdateStateObjects() {
    // Everything is switched off before one object is switched on, so a change of state needs no
    // knowledge of the previous one.
    for (GameObject* object : StateObjects)
        if (object) object->SetActive(false);
    const auto index = static_cast<std::size_t>(UnitData.UnlockState);
    if (index < StateObjects.size() && StateObjects[index]) {
        StateObjects[index]->SetActive(true);
    } else if (!mStateObjectsLogged) {
        // Content error: nothing shows this state. Logged once, the unit goes on without a look.
        mStateObjectsLogged = true;
        platform::DebugLog::Log("UnitBase: unit " + std::to_string(ID) + " has no state object for state " +
                                std::to_string(static_cast<int>(UnitData.UnlockState)));
    }
}

std::string UnitBase::PriceLabel() const {
    // A price of 200 with 75 paid in reads $125.
    return "$" + std::to_string(MoneyMath::Subtract(TotalPrice, UnitData.DepositedPrice));
}

void UnitBase::UpdatePriceText() {
    if (PriceText) PriceText->SetText(PriceLabel());
}

void UnitBase::SaveClub() {
    if (::AreaManager* areas = Areas()) areas->Save();
}

// --- the overdog on the unit --------------------------------------------------------------------

void UnitBase::TriggerEnterWithOverdog(Overdog& overdog) {
    // Only entering starts something. A unit bought while the overdog stands on it therefore gets
    // its doll at the next entry, not at the moment it opens. States other than these two ignore
    // the overdog.
    switch (GetState()) {
        case IdleUnitUnlockState::Unlocked:
            StartPuttingDoll(overdog);
            break;
        case IdleUnitUnlockState::Locked:
            StartPurchase(overdog);
            break;
        default:
            break;
    }
}

void UnitBase::TriggerExitWithOverdog(Overdog& /*overdog*/) {
    // If the purchase was completed during the stay, the unit is no longer Locked and nothing
    // needs stopping: both routines end through their own loop conditions, and SetState has saved
    // the club.
    if (GetState() == IdleUnitUnlockState::Locked) StopPurchase();
}

// --- purchase -----------------------------------------------------------------------------------

bool UnitBase::PlayerHasMoney() const {
    const ::GameManager* gameManager = GetGameManager();
    // False also when there is no player manager. Purchase tests this right before each Deposit,
    // which uses the manager without a check of its own.
    return gameManager && gameManager->PlayerManager && gameManager->PlayerManager->GetTotalCoinCount() > 0;
}

void UnitBase::StartPurchase(Overdog& overdog) {
    // A routine that ended by itself keeps its handle: neither restarts until the purchase is stopped.
    if (mPurchase.Empty()) {
        // Each new purchase starts slowly again, however fast the last one had become.
        mMoneyDecreasingSpeed = 1;
        mPurchase = StartRoutine(Purchase());
    }
    // The routine gets a life watch along with the transform pointer, so it can stop before
    // reading the position of an overdog that is gone.
    if (mMoney.Empty()) mMoney = StartRoutine(PlayMoneyAnim(overdog.Watch(), &overdog.GetTransform()));
}

void UnitBase::StopPurchase() {
    if (!mPurchase.Empty()) {
        StopRoutine(mPurchase);
        // The handle is emptied because StartPurchase starts a routine only when it finds an empty
        // one.
        mPurchase = {};
        SaveClub();  // keeps the part already paid in
    }
    if (!mMoney.Empty()) {
        StopRoutine(mMoney);
        mMoney = {};
    }
    // A doubling timer still pending is left to fire.
}

void UnitBase::Deposit() {
    PlayerManager& players = *GetGameManager()->PlayerManager;
    const int due = TotalPrice - UnitData.DepositedPrice;
    // The smallest of the three limits wins: with a step of 8, 5 still due and 100 coins held, 5
    // is paid. Purchase calls this only while something is due and the player has coins, so each
    // call pays at least 1 and the loop moves forward.
    const int deposit = std::min({mMoneyDecreasingSpeed, due, players.GetTotalCoinCount()});
    // The deposit is written first and committed by the money change's flush, in one transaction:
    // the process may end between any two steps without money made or lost.
    UnitData.DepositedPrice += deposit;
    if (::AreaManager* areas = Areas()) areas->WriteRecordOf(*this);
    players.CoinCountUpdated(-deposit);
}

platform::Routine UnitBase::Purchase() {
    // Ends when the price is paid or the coins run out. With 0.02 s between steps, the first
    // second pays about 50 coins at a step of 1, and the next about 100 at a step of 2.
    while (UnitData.DepositedPrice < TotalPrice && PlayerHasMoney()) {
        Deposit();
        // One timer is pending at a time. It fires once, and the next step after that starts a new
        // one, so the amount doubles about once a second and not at every step.
        if (!IsInvoking(DOUBLING_TIMER)) {
            InvokeRealtime(DOUBLING_TIMER, MONEY_STEP_DOUBLING_SECONDS, [this] {
                // Doubling stops at the largest power of two an int holds.
                if (mMoneyDecreasingSpeed <= (1 << 29)) mMoneyDecreasingSpeed *= 2;
            });
        }
        UpdatePriceText();
        // Reached after Deposit has already committed the last coins. SetState saves the club once
        // more with the unit open, and only then is the opening reported.
        if (UnitData.DepositedPrice >= TotalPrice) {
            SetState(IdleUnitUnlockState::Unlocked, true);
            if (::GameManager* gameManager = GetGameManager(); gameManager && gameManager->CustomEventManager)
                gameManager->CustomEventManager->SendUnitOpened(static_cast<int>(Type), ID);
        }
        co_await platform::WaitForSeconds(PURCHASE_STEP_SECONDS);
    }
}

GameObject* UnitBase::TakeFlyingMoney() {
    // Notes that finished their flight are reused, the one waiting longest first. A new one is
    // created as a child of the unit only when none waits; without an area manager or a prefab the
    // result is null and the caller skips this flight.
    if (!mDeactiveMoney.empty()) {
        GameObject* money = mDeactiveMoney.front();
        mDeactiveMoney.erase(mDeactiveMoney.begin());
        money->SetActive(true);
        return money;
    }
    ::AreaManager* areas = Areas();
    if (!areas || areas->MoneyPrefab.empty()) return nullptr;
    return GetScene().Instantiate(areas->MoneyPrefab, &GetTransform());
}

platform::Routine UnitBase::PlayMoneyAnim(platform::WeakLife overdogLife, platform::Transform* overdog) {
    // A note starts every 0.2 s and flies for 0.8 s, so about four are in the air at once and the
    // reuse list stays short. The conditions are tested again after each wait, since the price,
    // the coins or the overdog may have changed meanwhile.
    while (UnitData.DepositedPrice < TotalPrice && PlayerHasMoney() && !overdogLife.expired()) {
        if (GameObject* money = TakeFlyingMoney()) {
            const platform::Vector3 target =
                MoneyTarget ? MoneyTarget->Position() : GetTransform().Position();
            const platform::Vector3 start = overdog->Position() + platform::Vector3::Up() * MONEY_FLIGHT_RISE;
            platform::TransformTween::Move(money->GetTransform(), target, MONEY_FLIGHT_SECONDS)
                .From(start)
                .OnComplete([this, money, life = money->Watch()] {
                    // The note may be destroyed during its flight; it then must not enter the
                    // reuse list, where TakeFlyingMoney would activate it.
                    if (life.expired()) return;
                    mDeactiveMoney.push_back(money);
                    money->SetActive(false);
                });
        }
        co_await platform::WaitForSeconds(MONEY_FLIGHT_INTERVAL);
    }
}

// --- dolls --------------------------------------------------------------------------------------

void UnitBase::ShowPlaceDollGraphic(bool shown) {
    if (PlaceDollGraphic) PlaceDollGraphic->SetActive(shown);
}

void UnitBase::StartPuttingDoll(Overdog& overdog) {
    // A living doll keeps her place; only an empty unit or one with a switched-off doll accepts a
    // new one.
    if (UnitData.HasDoll && !UnitData.IsDeath) return;
    // Tested before DestroyDoll, so a switched-off doll stays in place while the overdog has
    // nothing to replace it with.
    if (overdog.Dolls.empty()) return;
    // The dead doll goes (and is saved gone) while the new one is still stored on board; the new
    // one then leaves the overdog's record and enters the unit's in one transaction, so it is
    // never stored in neither.
    DestroyDoll();
    GameObject* doll = overdog.HandOverDoll();
    if (!doll) return;
    PuttingDoll(*doll);
}

void UnitBase::PuttingDoll(GameObject& doll) {
    DollBridge* dolls = Dolls();
    if (!dolls) return;
    if (PuttingDollParticle) PuttingDollParticle->Play();
    // Without an anchor of its own the unit's transform serves as the doll's place; InitializeDoll
    // falls back in the same way.
    dolls->PutPlayerAsDoll(doll, DollPosition ? *DollPosition : GetTransform(), DollAnim);
    // Shown at her place's size, as a doll rebuilt there after a restart is.
    doll.GetTransform().SetLocalScale(platform::Vector3::One());
    KeepOutOfTriggers(doll);
    mCurrentDoll = &doll;
    // Pointer and watch are set together, since CurrentDoll trusts the pointer only as long as the
    // watch lives.
    mCurrentDollLife = doll.Watch();
    UnitData.HasDoll = true;
    UnitData.IsDeath = false;
    // The record is completed here, well before SaveClub below, so the doll's data, her life and
    // the cleared death mark are saved together.
    UnitData.DollData = dolls->SerializePlayer(doll);
    UnitData.RemainingHp = dolls->GetHPofDoll(doll);
    dolls->ActivateHpUI(doll, UnitData.RemainingHp, DollHpRotation);
    CallCustomer();
    ShowPlaceDollGraphic(false);
    SaveClub();
    if (::GameManager* gameManager = GetGameManager(); gameManager && gameManager->CustomEventManager)
        gameManager->CustomEventManager->SendUnitActivated(static_cast<int>(Type), ID, UnitData.RemainingHp);
}

void UnitBase::DestroyDoll() {
    GameObject* doll = CurrentDoll();
    // Removes a doll only when her life is used up. With life left, with no doll recorded or with
    // none in the scene, nothing changes and nothing is saved.
    if (UnitData.RemainingHp > 0 || !UnitData.HasDoll || !doll) return;
    GetScene().Destroy(*doll);
    UnitData.HasDoll = false;
    mCurrentDoll = nullptr;
    mCurrentDollLife.reset();
    SaveClub();
}

void UnitBase::InitializeDoll() {
    if (!UnitData.HasDoll) return;
    DollBridge* dolls = Dolls();
    if (!dolls) return;
    // The doll is rebuilt from her stored data. If that yields nothing, the method leaves the
    // unit's record as it is.
    GameObject* doll = dolls->Deserialize(UnitData.DollData, GetScene());
    if (!doll) return;
    platform::Transform& anchor = DollPosition ? *DollPosition : GetTransform();
    // Attached to the anchor first and then set to zero position and identity rotation, which are
    // relative to that parent, so she stands exactly at her place.
    doll->GetTransform().SetParent(&anchor, false);
    doll->GetTransform().SetLocalPosition(platform::Vector3::Zero());
    doll->GetTransform().SetLocalRotation(platform::Quaternion::Identity());
    // The life decides, not the stored death mark: a record with a life of 0 but IsDeath false is
    // shown switched off and its mark corrected. The placing graphic then invites a replacement.
    if (UnitData.RemainingHp <= 0) {
        dolls->SetDollAnim(*doll, ::DollAnim::DeactiveMode);
        UnitData.IsDeath = true;
        ShowPlaceDollGraphic(true);
    } else {
        dolls->SetDollAnim(*doll, DollAnim);
        ShowPlaceDollGraphic(false);
    }
    KeepOutOfTriggers(*doll);
    mCurrentDoll = doll;
    mCurrentDollLife = doll->Watch();
    dolls->ActivateHpUI(*doll, UnitData.RemainingHp, DollHpRotation);
}

void UnitBase::DeactivateDoll() {
    // A doll missing from the scene skips only the animation; the record is marked all the same.
    // Nothing is saved here: PayOutPiece writes the record after the cycle has ended.
    if (GameObject* doll = CurrentDoll(); doll && Dolls())
        Dolls()->SetDollAnim(*doll, ::DollAnim::DeactiveMode);
    UnitData.IsDeath = true;
    ShowPlaceDollGraphic(true);
}

// --- money cycle --------------------------------------------------------------------------------

void UnitBase::CheckCycle() {
    if (UnitData.RemainingHp > 0) {
        // Customers come before the money because PutMoney does nothing without them. CallCustomer
        // is empty in this class, so a unit lays out money only if a derived class fills
        // Customers. Customers already present are kept, so repeated calls do not add a second
        // group.
        if (Customers.empty()) CallCustomer();
        PutMoney();
    }
    if (GameObject* doll = CurrentDoll(); doll && Dolls()) Dolls()->UpdateHp(*doll, UnitData.RemainingHp);
}

void UnitBase::PutMoney() {
    if (Customers.empty()) return;
    for (IdleMoneyPiece* piece : CollectibleIdleMoneyList)
        if (piece) piece->ActivateMoney();
}

void UnitBase::OnMoneyCollected() {
    // Closes the cycle without a payment: no coins change, so PayOutPiece flushes the record
    // itself if the cycle ended.
    PayOutPiece(0);
}

// The piece's money and, when it ends the cycle, the life it costs the doll are saved together:
// the unit's record is written first and the money's save commits both. The switch-off is
// reported only once it is saved, so a game ended in between neither pays the cycle again nor
// reports the same doll twice.
void UnitBase::PayOutPiece(int paid) {
    // With four pieces, the first three only pay their money. The fourth ends the cycle: a doll
    // with a life of 1 drops to 0 and is switched off, the record is written, the money is paid
    // and the switch-off is reported.
    const bool cycleEnded = EndCycleIfAllCollected();
    const bool switchedOff = cycleEnded && UnitData.RemainingHp <= 0;
    if (cycleEnded)
        if (::AreaManager* areas = Areas()) areas->WriteRecordOf(*this);
    ::GameManager* gameManager = GetGameManager();
    if (paid != 0 && gameManager && gameManager->PlayerManager)
        gameManager->PlayerManager->CoinCountUpdated(paid);
    else if (cycleEnded)
        GameServices::Of(GetEngine()).Preferences().Flush();
    if (switchedOff && gameManager && gameManager->CustomEventManager)
        gameManager->CustomEventManager->SendUnitDeactivated(static_cast<int>(Type), ID);
    if (GameObject* doll = CurrentDoll(); doll && Dolls()) Dolls()->UpdateHp(*doll, UnitData.RemainingHp);
}

bool UnitBase::EndCycleIfAllCollected() {
    // One uncollected piece is enough to return before anything has changed. A list that is empty
    // or holds only null entries counts as fully collected.
    for (IdleMoneyPiece* piece : CollectibleIdleMoneyList)
        if (piece && !piece->IsCollected()) return false;
    for (UnitCustomer* customer : Customers)
        if (customer) customer->IsMoneyCollected();
    // Cleared before CallCustomer, because CallCustomers appends: the old customers would
    // otherwise stay in the list ahead of the new ones.
    Customers.clear();
    DecreaseHP();
    // Tested after DecreaseHP, so the cycle that uses up the last point calls no new customers.
    // New money is not laid out here; CheckCycle does that.
    if (UnitData.RemainingHp <= 0)
        DeactivateDoll();
    else
        CallCustomer();
    return true;
}

void UnitBase::CallCustomers(AreaTypes kind) {
    ::AreaManager* areas = Areas();
    if (!areas) return;
    // Seats without an anchor and customers that could not be spawned are left out, so the list
    // holds no null entries from here. It is not cleared first; the caller has to start from an
    // empty one.
    for (platform::Transform* anchor : CustomerPositionList) {
        if (!anchor) continue;
        if (UnitCustomer* customer = areas->SpawnCustomer(*anchor, kind)) Customers.push_back(customer);
    }
}

void UnitBase::ReAlignCustomers() {
    if (Customers.empty()) return;
    // Seats up to the one before last are visited: the last seat's customer stays where it stands.
    const std::size_t seats = CustomerPositionList.size();
    // Written as j + 1 < seats because the count is unsigned: seats - 1 would wrap to a huge
    // number when there are no seats. With four seats and four customers, the first three are
    // moved.
    for (std::size_t j = 0; j + 1 < seats && j < Customers.size(); ++j)
        if (Customers[j] && CustomerPositionList[j])
            Customers[j]->PlaceAt(CustomerPositionList[j]->Position());
}

int UnitBase::GetTotalMoney() const {
    int total = 0;
    for (const IdleMoneyPiece* piece : CollectibleIdleMoneyList)
        if (piece && piece->IsShown()) total = MoneyMath::Add(total, piece->Amount());
    return total;
}

int UnitBase::GetCollectedMoney() const {
    int total = 0;
    for (const IdleMoneyPiece* piece : CollectibleIdleMoneyList)
        if (piece && piece->IsCollected()) total = MoneyMath::Add(total, piece->Amount());
    return total;
}
