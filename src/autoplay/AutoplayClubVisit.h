#pragma once
// The autoplay bot in the idle club: one goal at a time from the planner, walked to with the
// joystick as a player would:
//   money (piles, tip notes)  walk over it
//   the tip box               step on it; once the pop-up has slid in, tap its claim button (the
//                             rewarded video that follows is the bot's to watch); the notes thrown
//                             out become money goals
//   a doll into a unit        step onto the unit; a doll is dropped as the overdog walks on, so
//                             when it stood there already (it has just bought it) it steps off
//                             and back on
//   a unit on offer           stand on it until it is paid
//   the way out               walk through it; the next run starts
// Something in the way is walked round (a few detours to either side); a goal that still comes no
// nearer (behind a wall), or that does not happen on arrival, is given up for the rest of the visit (money on
// the floor for as long as it lies there); after a minute in the club only the way out is left.
//
// Deterministic: it depends only on the state and the club's objects, read each frame.
// Call rules: Begin when the club is entered, Update before every frame in the club, Leave when
// the club is left. Main loop only; the engine, the actions and the finger outlive it.
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/AutoplayClubPlanner.h"
#include "autoplay/BotView.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {
class Engine;
}

namespace app {

class AutoplayFinger;
class ScriptActions;

class AutoplayClubVisit {
public:
    // A minute in the club, then only the way out.
    static constexpr int VISIT_FRAMES = 3600;

    AutoplayClubVisit(platform::Engine& engine, ScriptActions& actions, AutoplayFinger& finger);

    void Begin();
    void Update(const BotView& state);
    void Leave();

    // For the dump: "clubVisits", "pilesPicked", "tipNotesPicked", "tipBoxClaims", "dollsPlaced",
    // "unitsBought", "goalsGivenUp".
    void Describe(nlohmann::ordered_json& out) const;

private:
    enum class Phase { Walking, Standing, Aside };

    void TakeNextGoal(const std::vector<ClubGoal>& open, const platform::Vector3& at);
    void CloseGoal();
    void GiveUp();
    void ForgetMoneyGone(const std::vector<ClubGoal>& open);
    void Pursue(const platform::Vector3& at, const BotView& state);
    void Arrived(const BotView& state);
    void StepOff(const platform::Vector3& at);
    void Detour(const platform::Vector3& at);
    bool AnswerTipBoxPopUp(const BotView& state);
    void CountChanges(const BotView& state);
    void Walk(const platform::Vector3& from, const platform::Vector3& to, float slowWithin);
    void Stand();
    platform::Vector3 ClubMiddle() const;

    platform::Engine& mEngine;
    ScriptActions& mActions;
    AutoplayFinger& mFinger;
    AutoplayClubPlanner mPlanner;

    std::optional<ClubGoal> mGoal;
    std::vector<ClubGoal> mGivenUp;
    Phase mPhase = Phase::Walking;
    platform::Vector3 mAsidePoint;  // where a step off or a detour goes
    float mBestDistance = 0.0f;
    int mFramesWithoutProgress = 0;
    int mStandingFrames = 0;
    int mStepOffs = 0;
    int mDetours = 0;
    long long mDepositSeen = -1;  // a unit being bought: what it held when last seen to grow
    int mPopUpFrames = 0;
    bool mClaimTapped = false;
    int mVisitFrames = 0;
    int mIdleFrames = 0;        // frames with nothing left to go for
    bool mLookedRound = false;  // the visit's first look at the club is done

    std::optional<platform::Vector2> mHeldAxes;
    std::optional<std::vector<BotUnitView>> mLastUnits;  // the club's units as last seen, to count changes

    int mVisits = 0;
    int mPilesPicked = 0;
    int mNotesPicked = 0;
    int mTipBoxClaims = 0;
    int mDollsPlaced = 0;
    int mUnitsBought = 0;
    int mGoalsGivenUp = 0;
};

}  // namespace app
