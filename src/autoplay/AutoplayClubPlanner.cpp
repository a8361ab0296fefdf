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

using Json = nlohmann::ordered_json;
using platform::Vector3;

namespace {

// Money on the floor is one kind of goal: piles and notes, nearest first.
int Rank(ClubGoal::Kind kind) {
    return kind == ClubGoal::Kind::TipNote ? static_cast<int>(ClubGoal::Kind::Money) : static_cast<int>(kind);
}

float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool Shown(const platform::Component& component) {
    return component.GetGameObject().ActiveInHierarchy();
}

// The dump's record of the unit with this id, or null.
const Json* UnitRecord(const Json& state, int id) {
    if (!state.contains("club") || !state["club"].is_object()) return nullptr;
    for (const auto& area : state["club"].items()) {
        if (!area.value().is_array()) continue;
        for (const Json& unit : area.value())
            if (unit.is_object() && unit.value("id", -1) == id) return &unit;
    }
    return nullptr;
}

int Dolls(const Json& state) {
    if (!state.contains("overdog") || !state["overdog"].is_object()) return 0;
    const Json& dolls = state["overdog"].value("dolls", Json());
    return dolls.is_number_integer() ? dolls.get<int>() : 0;
}

long long Money(const Json& state) {
    return state.contains("money") && state["money"].is_number() ? state["money"].get<long long>() : 0;
}

}  // namespace

bool ClubGoal::SameAndUnmoved(const ClubGoal& other) const {
    // Money that was not reached lies still; a note thrown again has moved on.
    constexpr float UNMOVED = 0.01f;
    return SameAs(other) && FlatDistance(Local, other.Local) < UNMOVED;
}

std::optional<Vector3> AutoplayClubPlanner::OverdogAt(const Json& state) {
    if (!state.contains("overdog") || !state["overdog"].is_object()) return std::nullopt;
    const Json& at = state["overdog"].value("position", Json());
    if (!at.is_array() || at.size() != 3 || !at[0].is_number() || !at[2].is_number()) return std::nullopt;
    return Vector3{at[0].get<float>(), at[1].get<float>(), at[2].get<float>()};
}

void AutoplayClubPlanner::Refresh() {
    // Inactive objects too: piles and notes are switched on during the visit.
    mUnits = mEngine.FindObjectsOfType<UnitBase>(true);
    mPiles = mEngine.FindObjectsOfType<CollectibleIdleMoney>(true);
    mNotes = mEngine.FindObjectsOfType<CollectibleTipBoxMoney>(true);
    mTipBox = mEngine.FindObjectOfType<TipBox>(true);
    mExits.clear();
    for (const auto* trigger : mEngine.FindObjectsOfType<NextLevelTrigger>())
        mExits.push_back({&trigger->GetTransform(), [trigger] { return trigger->IsTriggered(); }});
}

bool AutoplayClubPlanner::NearExit(const Vector3& at) const {
    return std::any_of(mExits.begin(), mExits.end(), [&](const Exit& exit) {
        return FlatDistance(exit.At->Position(), at) < EXIT_KEEP_AWAY;
    });
}

bool AutoplayClubPlanner::Leaving() const {
    return std::any_of(mExits.begin(), mExits.end(), [](const Exit& exit) { return exit.Fired(); });
}

std::vector<ClubGoal> AutoplayClubPlanner::OpenGoals(const Json& state) const {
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

bool AutoplayClubPlanner::NotesInTheAir() const {
    return std::any_of(mNotes.begin(), mNotes.end(), [](const CollectibleTipBoxMoney* note) {
        return Shown(*note) && !note->IsTriggered() && !note->VolumeOn();
    });
}

void AutoplayClubPlanner::AddTipBox(const Json& state, std::vector<ClubGoal>& goals) const {
    if (!mTipBox || !Shown(*mTipBox) || !state.contains("tipBox") || !state["tipBox"].is_object()) return;
    const Json& value = state["tipBox"].value("value", Json());
    if (!value.is_number_integer() || value.get<int>() < TIP_WORTH_CLAIMING) return;
    const Vector3 at = mTipBox->GetTransform().Position();
    if (!NearExit(at)) goals.push_back({ClubGoal::Kind::TipBox, at, {}, -1, mTipBox});
}

void AutoplayClubPlanner::AddUnits(const Json& state, std::vector<ClubGoal>& goals) const {
    const bool carrying = Dolls(state) > 0;
    const long long money = Money(state);
    for (const UnitBase* unit : mUnits) {
        const Json* record = UnitRecord(state, unit->ID);
        if (!record || !Shown(*unit)) continue;
        const Vector3 at = unit->GetTransform().Position();
        if (NearExit(at)) continue;
        const std::string unlock = record->value("state", std::string());
        if (unlock == "Unlocked" && carrying) {
            const bool living = record->value("hasDoll", false) && record->value("remainingHp", 0) > 0;
            if (!living) goals.push_back({ClubGoal::Kind::DropDoll, at, {}, unit->ID, unit});
        } else if (unlock == "Locked") {
            const long long owed = record->value("price", 0LL) - record->value("deposited", 0LL);
            if (money > 0 && owed <= money)
                goals.push_back({ClubGoal::Kind::BuyUnit, at, {}, unit->ID, unit});
        }
    }
}

void AutoplayClubPlanner::AddExits(std::vector<ClubGoal>& goals) const {
    for (const Exit& exit : mExits)
        if (exit.At->GetGameObject().ActiveInHierarchy())
            goals.push_back({ClubGoal::Kind::Exit, exit.At->Position(), {}, -1, exit.At});
}

std::optional<ClubGoal> AutoplayClubPlanner::Choose(const std::vector<ClubGoal>& open, const Vector3& from,
                                                    const std::vector<ClubGoal>& givenUp) {
    const auto abandoned = [&](const ClubGoal& goal) {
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
            best = &goal;
            bestDistance = distance;
        }
    }
    return best ? std::optional<ClubGoal>(*best) : std::nullopt;
}

bool AutoplayClubPlanner::StillOpen(const ClubGoal& goal, const std::vector<ClubGoal>& open) {
    return std::any_of(open.begin(), open.end(), [&](const ClubGoal& g) { return g.SameAs(goal); });
}

}  // namespace app
