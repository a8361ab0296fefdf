/*
 * Shows the player what to do next by moving a glow to the place and turning a heading mark at the
 * overdog towards it. Each Update first chooses the aim, then finds its place on the floor, shifts
 * that to where the screen leaves it visible, and last sets the heading and the glow. Choose
 * refreshes mAim and mUnit for the other steps, so it has to run first. The shift is the one thing
 * carried from frame to frame, to let the glow glide.
 */
#include "content/ClubPointer.h"

#include "content/ClubPointerScreenRoom.h"
#include "content/ClubScreenCovers.h"

#include <cmath>
#include <limits>

#include "club/AreaManager.h"
#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "club/UnitBase.h"
#include "core/GameManager.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {

const Overdog* OverdogOf(const GameManager& game) {
    return game.OverdogManager ? game.OverdogManager->Overdog : nullptr;
}

bool OnOffer(const UnitBase& unit) {
    const IdleUnitUnlockState state = unit.GetState();
    return state == IdleUnitUnlockState::Locked || state == IdleUnitUnlockState::PartiallyUnlocked;
}

// A unit whose doll is marked IsDeath counts as free, just like one that has no doll.
bool WaitsForDoll(const UnitBase& unit) {
    return unit.GetState() == IdleUnitUnlockState::Unlocked && (!unit.UnitData.HasDoll || unit.UnitData.IsDeath);
}

// Of the units that pass `wanted`, the one nearest the overdog (the first in club order on a tie).
template <typename Wanted>
UnitBase* Nearest(const GameManager& game, Wanted wanted) {
    if (!game.AreaManager) return nullptr;
    const Overdog* overdog = OverdogOf(game);
    const platform::Vector3 from = overdog ? overdog->GetTransform().Position() : platform::Vector3{};
    UnitBase* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (UnitBase* unit : game.AreaManager->AllUnits()) {
        if (!unit || !wanted(*unit)) continue;
        const platform::Vector3 d = unit->GetTransform().Position() - from;
        // Height is left out and the square is enough for comparing: 3 m across and 4 m along
        // gives 25. Without an overdog the distances are taken from the world origin.
        const float distance = d.x * d.x + d.z * d.z;
        if (distance < bestDistance) {
            best = unit;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

const char* ClubPointer::AimName(Aim aim) {
    switch (aim) {
        case Aim::PlaceDoll:
            return "PlaceDoll";
        case Aim::BuyUnit:
            return "BuyUnit";
        case Aim::Exit:
            return "Exit";
        default:
            return "None";
    }
}

void ClubPointer::Start() {
    mGameManager = GetEngine().FindObjectOfType<GameManager>(true);
    // The raw pointer stays non-null after the game manager is destroyed; this handle is what
    // tells Choose that it is gone.
    if (mGameManager) mGameManagerLife = mGameManager->Watch();
    Update();
}

void ClubPointer::Update() {
    Choose();
    platform::Transform* at = mUnit ? &mUnit->GetTransform() : (mAim == Aim::Exit ? ExitPoint : nullptr);
    if (Look && Look->ActiveSelf() != (at != nullptr)) Look->SetActive(at != nullptr);
    platform::Vector3 place = at ? at->Position() : platform::Vector3{};
    // On the club's floor, whatever the height of the thing pointed at.
    place.y = GetTransform().Parent() ? GetTransform().Parent()->Position().y : 0.0f;
    if (at) place = SeenPlace(place);
    // Called even when there is nothing to point at, since this is also what hides the heading
    // mark.
    PointTheWay(place);
    if (at) GetTransform().SetPosition(place);
}

platform::Vector3 ClubPointer::SeenPlace(const platform::Vector3& place) {
    const platform::Camera* camera = platform::Camera::Main(GetEngine());
    const platform::Vector3 seen =
        camera ? ClubPointerScreenRoom(*camera, ClubScreenCovers::Of(GetEngine())).Seen(place) : place;
    // The glow glides to its new spot as the camera moves, and goes at once to a new place.
    const platform::Vector3 wanted = seen - place;
    const bool samePlace = mAim == mShiftAim && mUnit == mShiftUnit;
    const platform::Vector3 gap = wanted - mShift;
    const float step = SHIFT_SPEED * GetEngine().GetTime().DeltaTime();
    const float length = gap.Magnitude();
    // Moves at most `step` along the gap: with a gap of 0.5 and a step of 0.1 it covers a fifth of
    // it. The test for a short gap also catches a length of zero, which would otherwise be divided
    // by.
    mShift = !samePlace || length <= step ? wanted : mShift + gap * (step / length);
    mShiftAim = mAim;
    mShiftUnit = mUnit;
    return place + mShift;
}

void ClubPointer::PointTheWay(const platform::Vector3& place) {
    if (!Heading) return;
    // The game manager is used only when there is an aim, and Choose sets one only after finding
    // it alive.
    const Overdog* overdog = mAim == Aim::None ? nullptr : OverdogOf(*mGameManager);
    platform::Vector3 way{};
    if (overdog) {
        const platform::Vector3 from = overdog->GetTransform().Position();
        way = {place.x - from.x, 0, place.z - from.z};
    }
    const float distance = std::sqrt(way.x * way.x + way.z * way.z);
    // The least distance hides the mark when the overdog is nearly there, where the direction
    // would flicker and the division below would approach zero.
    const bool shown = overdog && distance > HEADING_MIN_DISTANCE;
    if (Heading->ActiveSelf() != shown) Heading->SetActive(shown);
    if (!shown) return;
    const platform::Vector3 from = overdog->GetTransform().Position();
    // Scales the way to a fixed length: for (3, 0, 4) the distance is 5, so the mark stands at 0.6
    // and 0.8 of the radius from the overdog.
    const platform::Vector3 step = way * (HEADING_RADIUS / distance);
    Heading->GetTransform().SetPosition({from.x + step.x, from.y, from.z + step.z});
    Heading->GetTransform().SetRotation(platform::Quaternion::LookRotation(way));
}

// Tries the aims in order of urgency: a carried doll, then a purchase, then the exit. A search
// that fails leaves mUnit null, which Update relies on to tell the exit from a unit.
void ClubPointer::Choose() {
    mUnit = nullptr;
    mAim = Aim::None;
    if (!mGameManager || mGameManagerLife.expired()) return;
    if ((mUnit = UnitWaitingForDoll())) {
        mAim = Aim::PlaceDoll;
    } else if ((mUnit = AffordableOffer())) {
        mAim = Aim::BuyUnit;
    } else if (ExitPoint) {
        mAim = Aim::Exit;
    }
}

UnitBase* ClubPointer::UnitWaitingForDoll() const {
    const Overdog* overdog = OverdogOf(*mGameManager);
    if (!overdog || overdog->Dolls.empty()) return nullptr;
    return Nearest(*mGameManager, WaitsForDoll);
}

UnitBase* ClubPointer::AffordableOffer() const {
    const int money = mGameManager->PlayerManager ? mGameManager->PlayerManager->GetTotalCoinCount() : 0;
    return Nearest(*mGameManager, [money](const UnitBase& unit) {
        // Only the rest of the price counts: at 500 with 350 deposited, 150 coins are enough. The
        // subtraction is done in long long so that it cannot overflow an int.
        const long long due = static_cast<long long>(unit.TotalPrice) - unit.UnitData.DepositedPrice;
        return OnOffer(unit) && due > 0 && money >= due;
    });
}
