#pragma once
// The animation state of one character or prop: which state it is in, for how long, and the
// parameters content reads. The renderer turns the state into a pose; nothing here poses bones.
//
// Two ways to drive it:
//  - Without a controller (the default) state names are free: SetTrigger(name) enters the state of
//    that name at once (the game's triggers are mostly state names: "Walk", "Idle",
//    "LevelEndPose"). A trigger naming the state already playing leaves it running; Play restarts
//    it. Parameters are created by their first Set. The state length is unknown, so normalised
//    time is 0 and state events are not available.
//  - With a controller (SetController) the states are the controller's. SetTrigger sets the
//    trigger and checks the transitions at once: the any-state ones first, then the current
//    state's, in the order added; the first that holds fires and consumes its trigger. A trigger
//    that no transition takes stays set until a later check consumes it or ResetTrigger clears it.
//    Every Update (while enabled) advances the state, takes the exit of a non-looping state that
//    has ended, then checks the transitions again (so bool, float and integer conditions act at
//    the next Update). At most one transition per check.
//
// Time: CurrentStateTime is seconds in the state, advanced in Update by game time × Speed (× the
// state's speed parameter, if any). It stops while the game is paused and while the animator is
// disabled; a disabled animator keeps its state. Triggers and Play act even while disabled.
//
// Bad input (unknown state or parameter names, a parameter used with the wrong type) is logged
// and ignored; getters of unknown parameters answer 0 / false.
//
// Ownership: a component of its GameObject. The controller is shared and must not change once
// given. Call everything on the main loop. Update does not allocate; a state change copies names.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace platform {

class Animator : public Component {
public:
    // Raised with the state's name each time a state is entered (re-entries included).
    Event<const std::string&> OnStateEntered;

    // Replaces the controller: parameters are reset to its defaults and its default state is
    // entered. nullptr returns to free state names with no parameters and no state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return mController.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Enters the state at once (restarting it if it is the current one), at `normalizedTime` of
    // its length when the length is known.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);

    float Speed() const { return mSpeed; }
    // Negative speeds are logged and taken as 0.
    void SetSpeed(float speed);

    // "" before the first state is entered.
    const std::string& CurrentStateName() const { return mCurrentName; }
    const std::string& PreviousStateName() const { return mPreviousName; }
    bool IsInState(std::string_view name) const { return !mCurrentName.empty() && mCurrentName == name; }
    float CurrentStateTime() const { return mStateTime; }
    // Seconds in state / state length: 1.5 is half-way through the second pass of a loop. 0 when
    // the length is unknown.
    float CurrentStateNormalizedTime() const;

    // Calls `callback` when the state's normalised time in a pass reaches `normalizedTime` (0..1,
    // clamped): once per pass of a loop, once per entry otherwise. Needs a controller that has the
    // state; otherwise logged and false. Callbacks may change the state.
    bool AddStateEvent(std::string_view stateName, float normalizedTime, std::function<void()> callback);
    void ClearStateEvents() { mEvents.clear(); }

    void Update() override;

private:
    struct ParameterValue {
        std::string Name;
        AnimatorParameterType Type;
        float Float;
        int Integer;
        bool Bool;  // also the trigger's set flag
    };
    struct StateEvent {
        int State;
        float NormalizedTime;
        std::function<void()> Callback;
    };

    ParameterValue* FindParameterFor(std::string_view name, AnimatorParameterType type, bool createIfMissing);
    const ParameterValue* FindParameterFor(std::string_view name, AnimatorParameterType type) const;
    bool ConditionsHold(const AnimatorController::Transition& transition) const;
    bool TransitionHolds(const AnimatorController::Transition& transition) const;
    bool EvaluateTransitions();
    void TakeTransition(const AnimatorController::Transition& transition);
    void EnterState(int stateIndex, std::string_view name, float startTime);
    void AdvanceStateTime(float step);
    void FireStateEvents(float fromTime, float toTime);
    void TakeExitIfEnded();
    float StateSpeedMultiplier() const;
    void LogProblem(std::string_view what, std::string_view name) const;

    std::shared_ptr<const AnimatorController> mController;
    std::vector<ParameterValue> mParameters;  // with a controller: same order as its parameters
    std::vector<StateEvent> mEvents;
    std::string mCurrentName;
    std::string mPreviousName;
    int mStateIndex = AnimatorController::NO_STATE;
    float mStateTime = 0.0f;
    float mSpeed = 1.0f;
    unsigned mEntryCount = 0;  // tells event callbacks' state changes apart
};

}  // namespace platform
