/*
 * Turns the club scene into a list of goals and picks one of them. Refresh caches pointers to the
 * scene's objects, and the other methods read live state through them, so before the first Refresh
 * there is nothing to find. OpenGoals joins what the four Add methods collect; Choose ranks that
 * list by kind, then by distance, and StillOpen looks for an earlier pick in a newer list.
 */
#include "autoplay/AutoplayClubPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "club/CollectibleIdleMoney.h"
#include "club/CollectibleTipBoxMoney.h"
#include "club/TipBox.h"
#include "club/UnitBase.h"
#include "finish/NextLevelTrigger.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace app {

using platform::Vector3;

namespace {

// Money on the floor is one kind of goal: piles and notes, nearest first.
int Rank(ClubGoal::Kind kind) {
    // The other kinds rank by their enum value, so reordering the enumerators changes what the bot
    // goes for first.
    return kind == ClubGoal::Kind::TipNote ? static_cast<int>(ClubGoal::Kind::Money) : static_cast<int>(kind);
}

// Height is left out: 3 m across and 4 m along give 5 m whatever the two y values are.
float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool Shown(const platform::Component& component) {
    return component.GetGameObject().ActiveInHierarchy();
}

}  // namespace

bool ClubGoal::SameAndUnmoved(const ClubGoal& other) const {
    // Money that was not reached lies still; a note thrown again has moved on.
    constexpr float UNMOVED = 0.01f;
    // Goals built with an empty Local are 0 apart here, so for the tip box, units and exits SameAs
    // alone decides.
    return SameAs(other) && FlatDistance(Local, other.Local) < UNMOVED;
}

std::optional<Vector3> AutoplayClubPlanner::OverdogAt(const BotView& state) {
    if (!state.Overdog) return std::nullopt;
    return state.Overdog->At;
}

void AutoplayClubPlanner::Refresh() {
    // Inactive objects too: piles and notes are switched on during the visit.
    mUnits = mEngine.FindObjectsOfType<UnitBase>(true);
    mPiles = mEngine.FindObjectsOfType<CollectibleIdleMoney>(true);
    mNotes = mEngine.FindObjectsOfType<CollectibleTipBoxMoney>(true);
    mTipBox = mEngine.FindObjectOfType<TipBox>(true);
    // Exits are appended while the other lists are replaced whole, so without this the last
    // visit's triggers would stay in.
    mExits.clear();
    for (const auto* trigger : mEngine.FindObjectsOfType<NextLevelTrigger>())
        mExits.push_back({&trigger->GetTransform(), [trigger] { return trigger->IsTriggered(); }});
}

// Exits count here even while their object is inactive, unlike in AddExits. With no exits nothing
// is held back.
bool AutoplayClubPlanner::NearExit(const Vector3& at) const {
    return std::any_of(mExits.begin(), mExits.end(), [&](const Exit& exit) {
        return FlatDistance(exit.At->Position(), at) < EXIT_KEEP_AWAY;
    });
}

bool AutoplayClubPlanner::Leaving() const {
    return std::any_of(mExits.begin(), mExits.end(), [](const Exit& exit) { return exit.Fired(); });
}

// The order of these calls settles ties in Choose: a pile as far away as a note wins, because
// piles are added first.
std::vector<ClubGoal> AutoplayClubPlanner::OpenGoals(const BotView& state) const {
    std::vector<ClubGoal> goals;
    AddMoney(goals);
    AddTipBox(state, goals);
    AddUnits(state, goals);
    AddExits(goals);
    return goals;
}

void AutoplayClubPlanner::AddMoney(std::vector<ClubGoal>& goals) const {
    for (const CollectibleIdleMoney* pile : mPiles) {
        if (!Shown(*pile) || pile->IsTriggered() || pile->IsCollected()) continue;
        const Vector3 at = pile->GetTransform().Position();
        if (!NearExit(at))
            goals.push_back({ClubGoal::Kind::Money, at, pile->GetTransform().LocalPosition(), -1, pile});
    }
    for (const CollectibleTipBoxMoney* note : mNotes) {
        // A note in the air has its volume off; it is a goal once it lies on the floor.
        if (!Shown(*note) || note->IsTriggered() || !note->VolumeOn()) continue;
        const Vector3 at = note->GetTransform().Position();
        if (!NearExit(at))
            goals.push_back({ClubGoal::Kind::TipNote, at, note->GetTransform().LocalPosition(), -1, note});
    }
}

// The same tests as in AddMoney with the volume one reversed, so a note is never a goal and in the
// air at once.
bool AutoplayClubPlanner::NotesInTheAir() const {
    return std::any_of(mNotes.begin(), mNotes.end(), [](const CollectibleTipBoxMoney* note) {
        return Shown(*note) && !note->IsTriggered() && !note->VolumeOn();
    });
}

void AutoplayClubPlanner::AddTipBox(const BotView& state, std::vector<ClubGoal>& goals) const {
    if (!mTipBox || !Shown(*mTipBox) || !state.TipBoxValue) return;
    if (*state.TipBoxValue < TIP_WORTH_CLAIMING) return;
    const Vector3 at = mTipBox->GetTransform().Position();
    if (!NearExit(at)) goals.push_back({ClubGoal::Kind::TipBox, at, {}, -1, mTipBox});
}

void AutoplayClubPlanner::AddUnits(const BotView& state, std::vector<ClubGoal>& goals) const {
    const bool carrying = state.Overdog && state.Overdog->Dolls > 0;
    // Until the game is up money counts as 0, which keeps every locked unit off the list.
    const long long money = state.GameUp ? state.Money : 0;
    for (const UnitBase* unit : mUnits) {
        const BotUnitView* record = state.Unit(unit->ID);
        if (!record || !Shown(*unit)) continue;
        const Vector3 at = unit->GetTransform().Position();
        if (NearExit(at)) continue;
        if (record->Bought() && carrying) {
            if (!record->LivingDoll()) goals.push_back({ClubGoal::Kind::DropDoll, at, {}, unit->ID, unit});
        } else if (record->State == IdleUnitUnlockState::Locked) {
            // With a price of 500 and 200 deposited, 300 is owed: money of 300 opens the goal, 299
            // does not. Each unit is held against the full sum, so two may be open when the money
            // pays for only one.
            const long long owed = record->Price - record->Deposited;
            if (money > 0 && owed <= money)
                goals.push_back({ClubGoal::Kind::BuyUnit, at, {}, unit->ID, unit});
        }
    }
}

// No NearExit test here: an exit is 0 m from itself and would rule itself out.
void AutoplayClubPlanner::AddExits(std::vector<ClubGoal>& goals) const {
    for (const Exit& exit : mExits)
        if (exit.At->GetGameObject().ActiveInHierarchy())
            goals.push_back({ClubGoal::Kind::Exit, exit.At->Position(), {}, -1, exit.At});
}

std::optional<ClubGoal> AutoplayClubPlanner::Choose(const std::vector<ClubGoal>& open, const Vector3& from,
                                                    const std::vector<ClubGoal>& givenUp) {
    const auto abandoned = [&](const ClubGoal& goal) {
        // Money given up on becomes eligible again once it has moved 1 cm or more within its
        // parent.
        return std::any_of(givenUp.begin(), givenUp.end(),
                           [&](const ClubGoal& g) { return g.SameAndUnmoved(goal); });
    };
    const ClubGoal* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const ClubGoal& goal : open) {
        if (abandoned(goal)) continue;
        const float distance = FlatDistance(goal.At, from);
        // The earlier kind wins; within a kind the nearest (the first of equals: the club's order).
        if (!best || Rank(goal.What) < Rank(best->What) ||
            (Rank(goal.What) == Rank(best->What) && distance < bestDistance)) {
            // A better kind also replaces a nearer goal: money 9 m away takes over from a tip box
            // at 1 m, and the distance to beat rises to 9.
            best = &goal;
            bestDistance = distance;
        }
    }
    return best ? std::optional<ClubGoal>(*best) : std::nullopt;
}

// Position is not compared, so a thing that has moved still counts as open and the older copy's At
// may be out of date.
bool AutoplayClubPlanner::StillOpen(const ClubGoal& goal, const std::vector<ClubGoal>& open) {
    return std::any_of(open.begin(), open.end(), [&](const ClubGoal& g) { return g.SameAs(goal); });
}

}  // namespace app
