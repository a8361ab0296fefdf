/*
 * Keeps the current state as a name, an index and a time, and moves it on through triggers, Play
 * and Update. Whatever picks the next state, it is entered through EnterState, which resets the
 * time, counts the entry and tells the listeners. With a controller, mParameters mirrors its
 * parameter list index by index, so conditions, transitions and speed parameters index straight
 * into it. Update first advances the time and fires state events, then takes a due exit, then
 * checks transitions.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/animation/AnimationLog.h"
#include "platform/util/DebugLog.h"

namespace platform {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    mController = std::move(controller);
    mParameters.clear();
    mEvents.clear();  // they name states of the old controller
    mCurrentName.clear();
    mPreviousName.clear();
    mStateIndex = AnimatorController::NO_STATE;
    mStateTime = 0.0f;
    if (!mController) return;
    // Values are copied before the default state is entered, so a listener of OnStateEntered
    // already finds them. A trigger starts unset whatever its default says.
    for (const AnimatorParameter& p : mController->Parameters())
        mParameters.push_back(
            ParameterValue{p.Name, p.Type, p.DefaultFloat, p.DefaultInteger,
                           p.Type == AnimatorParameterType::Trigger ? false : p.DefaultBool});
    const int start = mController->DefaultState();
    if (start == AnimatorController::NO_STATE) {
        LogProblem("controller has no states, so no state is entered", "");
        return;
    }
    EnterState(start, mController->States()[start].Name, 0.0f);
}

void Animator::SetTrigger(std::string_view name) {
    if (!mController) {
        if (name.empty()) {
            LogProblem("trigger without a name ignored", name);
            return;
        }
        // A free state has a name but the index NO_STATE; state events, speed parameters and
        // normalised time go by the index and so do not apply to it.
        if (!IsInState(name)) EnterState(AnimatorController::NO_STATE, name, 0.0f);
        return;
    }
    ParameterValue* trigger = FindParameterFor(name, AnimatorParameterType::Trigger, false);
    if (!trigger) return;
    trigger->Bool = true;
    // The check covers every candidate transition, not just those waiting for this trigger. An
    // earlier one whose conditions hold can fire instead, and this flag then stays set.
    EvaluateTransitions();
}

void Animator::ResetTrigger(std::string_view name) {
    if (!mController) return;  // triggers act at once here, so none is ever waiting
    if (ParameterValue* trigger = FindParameterFor(name, AnimatorParameterType::Trigger, false))
        trigger->Bool = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    if (!mController) return false;
    const ParameterValue* trigger = FindParameterFor(name, AnimatorParameterType::Trigger);
    return trigger && trigger->Bool;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Without a controller the first Set also fixes the type: a SetInteger on a name created here
    // is logged and changes nothing.
    if (ParameterValue* p = FindParameterFor(name, AnimatorParameterType::Float, true)) p->Float = value;
}

float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* p = FindParameterFor(name, AnimatorParameterType::Float);
    return p ? p->Float : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* p = FindParameterFor(name, AnimatorParameterType::Bool, true)) p->Bool = value;
}

bool Animator::GetBool(std::string_view name) const {
    const ParameterValue* p = FindParameterFor(name, AnimatorParameterType::Bool);
    return p && p->Bool;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* p = FindParameterFor(name, AnimatorParameterType::Integer, true)) p->Integer = value;
}

int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* p = FindParameterFor(name, AnimatorParameterType::Integer);
    return p ? p->Integer : 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!mController) {
        if (stateName.empty())
            LogProblem("Play without a state name ignored", stateName);
        else
            EnterState(AnimatorController::NO_STATE, stateName, 0.0f);
        return;
    }
    const int state = mController->FindState(stateName);
    if (state == AnimatorController::NO_STATE) {
        LogProblem("Play of a state the controller does not have ignored:", stateName);
        return;
    }
    const AnimatorController::State& target = mController->States()[state];
    // For a 2 s state, 1.25 starts a loop at 2.5 s, in its second pass, but a non-looping state at
    // 2 s, its end. Started there, a non-looping state fires no events, and the next running
    // Update takes its exit if it has one.
    float start = std::max(0.0f, normalizedTime);
    if (!target.Loop) start = std::min(start, 1.0f);
    EnterState(state, target.Name, start * target.Length);
}

void Animator::SetSpeed(float speed) {
    // Written as a negation so that NaN, which fails every comparison, is caught too.
    if (!(speed >= 0.0f)) {
        LogProblem("negative or undefined speed taken as 0", "");
        speed = 0.0f;
    }
    mSpeed = speed;
}

float Animator::CurrentStateNormalizedTime() const {
    if (mStateIndex == AnimatorController::NO_STATE) return 0.0f;
    // Relies on AddState, which raises any shorter length to MIN_STATE_LENGTH, for a usable
    // divisor.
    return mStateTime / mController->States()[mStateIndex].Length;
}

bool Animator::AddStateEvent(std::string_view stateName, float normalizedTime,
                             std::function<void()> callback) {
    const int state = mController ? mController->FindState(stateName) : AnimatorController::NO_STATE;
    if (state == AnimatorController::NO_STATE) {
        LogProblem("state event needs a controller state; not added:", stateName);
        return false;
    }
    // Duplicates are kept: the same callback added twice runs twice per pass.
    mEvents.push_back(StateEvent{state, std::clamp(normalizedTime, 0.0f, 1.0f), std::move(callback)});
    return true;
}

void Animator::Update() {
    const float delta = GetEngine().GetTime().DeltaTime();
    if (delta <= 0.0f) return;  // paused game: nothing moves on
    // Uses the multiplier of the state current before the step. At speed 0 no time passes and no
    // events fire, yet the exit and transition checks below still run.
    AdvanceStateTime(delta * mSpeed * StateSpeedMultiplier());
    if (!mController) return;
    // Comes before the transition check, so a state that ends in this Update leaves by its exit
    // and its own transitions are not looked at; those of the state it exits to are.
    TakeExitIfEnded();
    EvaluateTransitions();
}

Animator::ParameterValue* Animator::FindParameterFor(std::string_view name, AnimatorParameterType type,
                                                     bool createIfMissing) {
    auto it = std::find_if(mParameters.begin(), mParameters.end(),
                           [name](const ParameterValue& p) { return p.Name == name; });
    if (it != mParameters.end()) {
        if (it->Type == type) return &*it;
        LogProblem("parameter used with another type than its own, ignored:", name);
        return nullptr;
    }
    // A controller's parameter list is never extended here, since its transitions refer to
    // parameters by index.
    if (mController || !createIfMissing || name.empty()) {
        LogProblem("no parameter of that name, ignored:", name);
        return nullptr;
    }
    mParameters.push_back(ParameterValue{std::string(name), type, 0.0f, 0, false});
    // Points into the vector, so it holds only until the next parameter is added; the setters use
    // it at once.
    return &mParameters.back();
}

const Animator::ParameterValue* Animator::FindParameterFor(std::string_view name,
                                                           AnimatorParameterType type) const {
    auto it = std::find_if(mParameters.begin(), mParameters.end(),
                           [name](const ParameterValue& p) { return p.Name == name; });
    if (it == mParameters.end()) {
        LogProblem("no parameter of that name; answering 0:", name);
        return nullptr;
    }
    if (it->Type != type) {
        LogProblem("parameter read as another type than its own; answering 0:", name);
        return nullptr;
    }
    return &*it;
}

// All conditions must hold, so an empty list holds and a transition with neither trigger nor
// conditions fires at the first check that reaches it.
bool Animator::ConditionsHold(const AnimatorController::Transition& transition) const {
    for (const AnimatorController::Condition& c : transition.Conditions) {
        const ParameterValue& p = mParameters[c.Parameter];
        // Integers are compared as floats, so Greater and Less serve both types. Both are strict:
        // 2 is not Greater than a threshold of 2.
        const float number =
            p.Type == AnimatorParameterType::Integer ? static_cast<float>(p.Integer) : p.Float;
        // Equality works on whole numbers: a threshold of 1.9 matches 2, and 2.5 rounds away from
        // zero to 3.
        const int wholeThreshold = static_cast<int>(std::lround(c.Threshold));
        bool holds = false;
        switch (c.Mode) {
            case AnimatorConditionMode::If:
                holds = p.Bool;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p.Bool;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.Threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.Threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = p.Integer == wholeThreshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = p.Integer != wholeThreshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::TransitionHolds(const AnimatorController::Transition& transition) const {
    if (transition.Trigger != AnimatorController::NO_PARAMETER && !mParameters[transition.Trigger].Bool)
        return false;
    return ConditionsHold(transition);
}

bool Animator::EvaluateTransitions() {
    const auto& transitions = mController->Transitions();
    for (const int index : mController->AnyStateTransitions()) {
        const AnimatorController::Transition& t = transitions[index];
        // Without this, an any-state transition whose conditions stay true would restart its own
        // target at every check. The state's own transitions below have no such guard and may lead
        // back to the same state.
        if (t.To == mStateIndex && !t.CanTransitionToSelf) continue;
        if (TransitionHolds(t)) {
            TakeTransition(t);
            return true;
        }
    }
    if (mStateIndex == AnimatorController::NO_STATE) return false;
    for (const int index : mController->States()[mStateIndex].Transitions) {
        if (TransitionHolds(transitions[index])) {
            TakeTransition(transitions[index]);
            return true;
        }
    }
    return false;
}

void Animator::TakeTransition(const AnimatorController::Transition& transition) {
    // Cleared before entering, because a listener of OnStateEntered may cause another check, which
    // would otherwise find the trigger still set and use it twice.
    if (transition.Trigger != AnimatorController::NO_PARAMETER) mParameters[transition.Trigger].Bool = false;
    EnterState(transition.To, mController->States()[transition.To].Name, 0.0f);
}

void Animator::EnterState(int stateIndex, std::string_view name, float startTime) {
    std::string entered(name);  // `name` may point into mCurrentName
    mPreviousName = std::move(mCurrentName);
    mCurrentName = entered;
    mStateIndex = stateIndex;
    mStateTime = startTime;
    // Goes up on re-entry too, so a callback that restarts the same state is noticed as well.
    ++mEntryCount;
    // Raised last, so listeners see the new state complete. A listener may enter yet another
    // state, so callers cannot assume that the state they asked for is still current afterwards.
    OnStateEntered.Raise(entered);
}

void Animator::AdvanceStateTime(float step) {
    if (step <= 0.0f) return;
    const float from = mStateTime;
    // Stored before the events fire: callbacks read the time at the end of the step, and a state
    // they enter keeps its own start time.
    mStateTime += step;
    FireStateEvents(from, mStateTime);
}

void Animator::FireStateEvents(float fromTime, float toTime) {
    if (mEvents.empty() || mStateIndex == AnimatorController::NO_STATE) return;
    const AnimatorController::State& state = mController->States()[mStateIndex];
    const unsigned entry = mEntryCount;
    const double length = state.Length;
    // Goes by index because callbacks may add events; one added for this state is still considered
    // for the same step. Events fire in the order added, not in order of their moments.
    for (std::size_t i = 0; i < mEvents.size(); ++i) {
        if (mEvents[i].State != mStateIndex) continue;
        const double at = mEvents[i].NormalizedTime;
        int passes = 0;
        if (state.Loop) {
            // Passes k whose moment k + at lies in [from, to) of normalised time.
            const double from = fromTime / length;
            const double to = toTime / length;
            // A moment equal to `to` is left for the next step, so it counts once. With a 2 s
            // loop, an event at 0.25 and a step from 0.4 to 4.6 s, the range is 0.2 to 2.3 and
            // holds 0.25, 1.25 and 2.25: three passes.
            for (double k = std::max(0.0, std::ceil(from - at)); k + at < to; ++k) ++passes;
        } else {
            const double moment = at * length;
            // An event at the very end also counts when the step stops exactly there, since the
            // exit may then leave the state before another step. For a 1 s state, a step from 0.98
            // to 1.01 fires it; later steps start past the end and do not.
            const bool reached = moment < length ? (fromTime <= moment && moment < toTime)
                                                 : (fromTime < length && toTime >= length);
            passes = reached ? 1 : 0;
        }
        for (int p = 0; p < passes; ++p) {
            std::function<void()> callback = mEvents[i].Callback;  // the list may grow while it runs
            if (callback) callback();
            if (mEntryCount != entry) return;  // the callback changed the state
        }
    }
}

void Animator::TakeExitIfEnded() {
    if (mStateIndex == AnimatorController::NO_STATE) return;
    const AnimatorController::State& state = mController->States()[mStateIndex];
    if (state.Loop || state.ExitTo == AnimatorController::NO_STATE || mStateTime < state.Length) return;
    const float overshoot = mStateTime - state.Length;
    EnterState(state.ExitTo, mController->States()[state.ExitTo].Name, 0.0f);
    // A 1 s state that reached 1.03 s hands on 0.03 s, which also fires the new state's events in
    // that span. Only one exit is taken per Update: if the new state is over already, its exit
    // waits for the next.
    AdvanceStateTime(overshoot);  // the new state has already been playing for the overshoot
}

float Animator::StateSpeedMultiplier() const {
    if (mStateIndex == AnimatorController::NO_STATE) return 1.0f;
    const int parameter = mController->States()[mStateIndex].SpeedParameter;
    if (parameter == AnimatorController::NO_PARAMETER) return 1.0f;
    // A negative value holds the state still; it does not play backwards.
    return std::max(0.0f, mParameters[parameter].Float);
}

void Animator::LogProblem(std::string_view what, std::string_view name) const {
    LogAnimationProblem("Animator", GetGameObject(), what, name);
}

}  // namespace platform
