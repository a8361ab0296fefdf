#include "autoplay/AutoplayClubVisit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "autoplay/AutoplayFinger.h"
#include "script/ScriptActions.h"
#include "club/UnitBase.h"
#include "panels/TipBoxRewardPanel.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/CustomButton.h"

namespace app {

using platform::Vector2;
using platform::Vector3;

namespace {

// Nearer than this (metres, on the floor) the overdog stands on its goal.
constexpr float ARRIVED = 0.2f;
// Walking that gets no nearer by PROGRESS metres in STUCK_FRAMES frames is stuck.
constexpr float PROGRESS = 0.05f;
constexpr int STUCK_FRAMES = 45;
// On arrival a drop or the tip box's pop-up must happen within this many frames.
constexpr int ARRIVAL_FRAMES = 20;
// Steps off a unit before coming back on, at most this often per goal, and this far.
constexpr int MOST_STEP_OFFS = 2;
constexpr float STEP_OFF_DISTANCE = 2.5f;
// Stuck on the way, it tries this many detours (left, right, wider each time) before giving up.
constexpr int MOST_DETOURS = 4;
constexpr float DETOUR_SIDEWAYS = 1.0f;
constexpr float DETOUR_WIDENING = 0.5f;
constexpr float DETOUR_BACK = 0.5f;
// A purchase whose deposit stops growing for this long has run out of money.
constexpr int DEPOSIT_STALL_FRAMES = 90;
// The pop-up slides in over 0.3 s; the claim is tapped after this many frames on screen, and
// given up when the pop-up is still there this long after the tap (no video was ready).
constexpr int POP_UP_SETTLE_FRAMES = 30;
constexpr int CLAIM_GIVE_UP_FRAMES = 120;
// With nothing to go for this long, the goals given up are tried again.
constexpr int RETRY_FRAMES = 120;
// The joystick is held again only when its axes move by more than this.
constexpr float AXES_CHANGE = 0.01f;

float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

AutoplayClubVisit::AutoplayClubVisit(platform::Engine& engine, ScriptActions& actions, AutoplayFinger& finger)
    : mEngine(engine), mActions(actions), mFinger(finger), mPlanner(engine) {}

void AutoplayClubVisit::Begin() {
    ++mVisits;
    mPlanner.Refresh();
    mGoal.reset();
    // Money that could not be reached last time is left alone while it lies where it was; the
    // rest is tried afresh.
    std::erase_if(mGivenUp, [](const ClubGoal& goal) { return !goal.OnTheFloor(); });
    mVisitFrames = 0;
    mIdleFrames = 0;
    mLookedRound = false;
    mLastUnits.reset();
}

void AutoplayClubVisit::Leave() {
    Stand();
    mGoal.reset();
}

void AutoplayClubVisit::Describe(nlohmann::ordered_json& out) const {
    out["clubVisits"] = mVisits;
    out["pilesPicked"] = mPilesPicked;
    out["tipNotesPicked"] = mNotesPicked;
    out["tipBoxClaims"] = mTipBoxClaims;
    out["dollsPlaced"] = mDollsPlaced;
    out["unitsBought"] = mUnitsBought;
    out["goalsGivenUp"] = mGoalsGivenUp;
}

void AutoplayClubVisit::Update(const BotView& state) {
    ++mVisitFrames;
    CountChanges(state);
    const std::optional<Vector3> at = AutoplayClubPlanner::OverdogAt(state);
    if (!at) return;
    // Through the way out: the next run is being set up.
    if (mPlanner.Leaving()) {
        Stand();
        return;
    }
    std::vector<ClubGoal> open = mPlanner.OpenGoals(state);
    if (!mLookedRound) {
        ForgetMoneyGone(open);
        mLookedRound = true;
    }
    if (mVisitFrames > VISIT_FRAMES) {
        // Time to go: whatever was gone for is dropped.
        std::erase_if(open, [](const ClubGoal& goal) { return goal.What != ClubGoal::Kind::Exit; });
        if (mGoal && mGoal->What != ClubGoal::Kind::Exit) mGoal.reset();
    }
    if (mGoal && !AutoplayClubPlanner::StillOpen(*mGoal, open)) CloseGoal();
    if (mGoal && mGoal->What == ClubGoal::Kind::TipBox && AnswerTipBoxPopUp(state)) return;
    if (!mGoal) TakeNextGoal(open, *at);
    if (mGoal) Pursue(*at, state);
}

void AutoplayClubVisit::TakeNextGoal(const std::vector<ClubGoal>& open, const Vector3& at) {
    // Notes still in the air land within half a second: they are worth the wait.
    if (mPlanner.NotesInTheAir()) {
        Stand();
        return;
    }
    mGoal = AutoplayClubPlanner::Choose(open, at, mGivenUp);
    if (!mGoal) {
        Stand();
        if (++mIdleFrames > RETRY_FRAMES) {
            std::erase_if(mGivenUp, [](const ClubGoal& goal) { return !goal.OnTheFloor(); });
            mIdleFrames = 0;
        }
        return;
    }
    mIdleFrames = 0;
    mPhase = Phase::Walking;
    mBestDistance = FlatDistance(mGoal->At, at);
    mFramesWithoutProgress = 0;
    mStandingFrames = 0;
    mStepOffs = 0;
    mDetours = 0;
    mDepositSeen = -1;
    mPopUpFrames = 0;
    mClaimTapped = false;
}

// The goal is no longer open: it happened (or the money for it is gone).
void AutoplayClubVisit::CloseGoal() {
    switch (mGoal->What) {
        case ClubGoal::Kind::Money:
            ++mPilesPicked;
            break;
        case ClubGoal::Kind::TipNote:
            ++mNotesPicked;
            break;
        case ClubGoal::Kind::TipBox:
            if (mClaimTapped) ++mTipBoxClaims;
            break;
        default:
            break;  // units are counted from the dump's changes
    }
    mGoal.reset();
}

// Given-up money that is no longer there (picked up, or thrown again) is forgotten.
void AutoplayClubVisit::ForgetMoneyGone(const std::vector<ClubGoal>& open) {
    std::erase_if(mGivenUp, [&](const ClubGoal& given) {
        return std::none_of(open.begin(), open.end(),
                            [&](const ClubGoal& g) { return g.SameAndUnmoved(given); });
    });
}

void AutoplayClubVisit::GiveUp() {
    mGivenUp.push_back(*mGoal);
    ++mGoalsGivenUp;
    mGoal.reset();
}

void AutoplayClubVisit::CountChanges(const BotView& state) {
    if (mLastUnits) {
        for (const BotUnitView& now : state.Units) {
            const auto was = std::find_if(mLastUnits->begin(), mLastUnits->end(),
                                          [&now](const BotUnitView& b) { return b.Id == now.Id; });
            if (was == mLastUnits->end()) continue;
            if (now.Bought() && !was->Bought()) ++mUnitsBought;
            if (now.LivingDoll() && !was->LivingDoll()) ++mDollsPlaced;
        }
    }
    mLastUnits = state.Units;
}

void AutoplayClubVisit::Pursue(const Vector3& at, const BotView& state) {
    if (mPhase == Phase::Aside) {
        // Off the unit or round what was in the way (or as far as the floor goes): on again.
        const float left = FlatDistance(mAsidePoint, at);
        if (left < ARRIVED || ++mFramesWithoutProgress > STUCK_FRAMES) {
            mPhase = Phase::Walking;
            mBestDistance = FlatDistance(mGoal->At, at);
            mFramesWithoutProgress = 0;
            mStandingFrames = 0;
        } else {
            Walk(at, mAsidePoint, 0.0f);
        }
        return;
    }
    const float distance = FlatDistance(mGoal->At, at);
    if (distance < ARRIVED) {
        mPhase = Phase::Standing;
        Arrived(state);
        return;
    }
    mPhase = Phase::Walking;
    if (distance < mBestDistance - PROGRESS) {
        mBestDistance = distance;
        mFramesWithoutProgress = 0;
    } else if (++mFramesWithoutProgress > STUCK_FRAMES) {
        if (mDetours < MOST_DETOURS) {
            Detour(at);
        } else {
            Stand();
            GiveUp();
        }
        return;
    }
    // Money is walked through at full speed; a place to stand on is come to gently.
    const bool passThrough = mGoal->What == ClubGoal::Kind::Money || mGoal->What == ClubGoal::Kind::TipNote ||
                             mGoal->What == ClubGoal::Kind::Exit;
    Walk(at, mGoal->At, passThrough ? 0.0f : 0.8f);
}

// Standing on the goal: what it needs there.
void AutoplayClubVisit::Arrived(const BotView& state) {
    Stand();
    ++mStandingFrames;
    switch (mGoal->What) {
        case ClubGoal::Kind::BuyUnit: {
            const BotUnitView* unit = state.Unit(mGoal->UnitId);
            const long long deposited = unit ? unit->Deposited : 0;
            if (deposited != mDepositSeen) {
                mDepositSeen = deposited;
                mStandingFrames = 0;
            } else if (mStandingFrames > DEPOSIT_STALL_FRAMES) {
                GiveUp();
            }
            return;
        }
        case ClubGoal::Kind::DropDoll:
        case ClubGoal::Kind::TipBox:
            if (mStandingFrames <= ARRIVAL_FRAMES) return;
            if (mStepOffs >= MOST_STEP_OFFS) {
                GiveUp();
            } else {
                ++mStepOffs;
                const std::optional<Vector3> at = AutoplayClubPlanner::OverdogAt(state);
                if (at) StepOff(*at);
            }
            return;
        default:
            // Money or the way out that did not react: something is in the way of it.
            if (mStandingFrames > ARRIVAL_FRAMES) GiveUp();
            return;
    }
}

// Walk off the goal toward the middle of the club, to come back onto it.
void AutoplayClubVisit::StepOff(const Vector3& at) {
    Vector3 away = ClubMiddle() - mGoal->At;
    away.y = 0.0f;
    float length = std::sqrt(away.x * away.x + away.z * away.z);
    if (length < 0.1f) {
        away = at - mGoal->At;
        away.y = 0.0f;
        length = std::sqrt(away.x * away.x + away.z * away.z);
    }
    if (length < 0.1f) away = {0, 0, -1}, length = 1.0f;
    mAsidePoint = mGoal->At + away * (STEP_OFF_DISTANCE / length);
    mPhase = Phase::Aside;
    mFramesWithoutProgress = 0;
}

// Something stands between the overdog and its goal: a few steps back and to one side, then on.
void AutoplayClubVisit::Detour(const Vector3& at) {
    ++mDetours;
    float dx = mGoal->At.x - at.x, dz = mGoal->At.z - at.z;
    const float length = std::max(1e-3f, std::sqrt(dx * dx + dz * dz));
    dx /= length, dz /= length;
    const float side = (mDetours % 2 == 1 ? 1.0f : -1.0f) *
                       (DETOUR_SIDEWAYS + DETOUR_WIDENING * static_cast<float>((mDetours - 1) / 2));
    mAsidePoint = {at.x + dz * side - dx * DETOUR_BACK, at.y, at.z - dx * side - dz * DETOUR_BACK};
    mPhase = Phase::Aside;
    mFramesWithoutProgress = 0;
}

Vector3 AutoplayClubVisit::ClubMiddle() const {
    Vector3 sum{};
    int count = 0;
    for (const UnitBase* unit : mEngine.FindObjectsOfType<UnitBase>()) {
        sum = sum + unit->GetTransform().Position();
        ++count;
    }
    return count > 0 ? sum * (1.0f / static_cast<float>(count)) : Vector3{};
}

// The tip box's pop-up while the bot wants its money: once it has slid in, the claim button; true
// while the pop-up keeps the bot standing.
bool AutoplayClubVisit::AnswerTipBoxPopUp(const BotView& state) {
    if (!state.TipBoxRewardShown) return false;
    Stand();
    ++mPopUpFrames;
    const auto* panel = mEngine.FindObjectOfType<TipBoxRewardPanel>();
    if (!panel || !panel->ButtonClaim) return false;
    if (mClaimTapped) {
        if (mPopUpFrames > CLAIM_GIVE_UP_FRAMES) GiveUp();  // no video came: walk on
        return mGoal.has_value();
    }
    if (mPopUpFrames < POP_UP_SETTLE_FRAMES || panel->IsSliding() || !panel->ButtonClaim->IsInteractable())
        return true;
    const auto* button = panel->ButtonClaim->GetGameObject().GetComponent<platform::RectTransform>();
    if (!button) return false;
    mFinger.TapScreen(button->GetScreenRect().Center());
    mClaimTapped = true;
    mPopUpFrames = 0;
    return true;
}

void AutoplayClubVisit::Walk(const Vector3& from, const Vector3& to, float slowWithin) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length < 1e-4f) {
        Stand();
        return;
    }
    // Full tilt, easing off within `slowWithin` of the goal so as not to run past it.
    const float tilt = slowWithin > 0.0f ? std::clamp(length / slowWithin, 0.25f, 1.0f) : 1.0f;
    const Vector2 axes{dx / length * tilt, dz / length * tilt};
    if (mHeldAxes && std::fabs(mHeldAxes->x - axes.x) < AXES_CHANGE &&
        std::fabs(mHeldAxes->y - axes.y) < AXES_CHANGE)
        return;
    if (mActions.HoldJoystick(axes)) mHeldAxes = axes;
}

void AutoplayClubVisit::Stand() {
    if (!mHeldAxes) return;
    mActions.ReleaseJoystick();
    mHeldAxes.reset();
}

}  // namespace app
