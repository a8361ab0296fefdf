/*
 * Builds the tables of states, parameters and transitions that an Animator runs, turning names
 * into indices as each item is added. States must therefore be added before anything that names
 * them, while parameters may be declared by their first use. Items are appended and not reordered,
 * which keeps stored indices valid. An item that does not resolve is logged and refused with
 * false.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <utility>

#include "platform/util/DebugLog.h"

namespace platform {

namespace {

void LogProblem(std::string_view what, std::string_view name) {
    std::string line = "AnimatorController: ";
    line += what;
    line += " '";
    line += name;
    line += "'";
    DebugLog::Log(line);
}

// Gives the type for a parameter that a condition is the first to mention.
AnimatorParameterType ImpliedType(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return AnimatorParameterType::Float;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return AnimatorParameterType::Integer;
    }
    return AnimatorParameterType::Bool;
}

// Equals and NotEqual take integers only. If and IfNot take bools only, so a condition on a
// trigger is refused; triggers belong in the transition's Trigger field.
bool ModeAccepts(AnimatorConditionMode mode, AnimatorParameterType type) {
    const AnimatorParameterType implied = ImpliedType(mode);
    if (type == implied) return true;
    // Comparisons also read integers.
    return implied == AnimatorParameterType::Float && type == AnimatorParameterType::Integer;
}

}  // namespace

int AnimatorController::AddState(std::string name, float lengthSeconds, bool loop) {
    if (const int existing = FindState(name); existing != NO_STATE) {
        LogProblem("second state of the same name ignored:", name);
        // The first definition stands: the second call's length and loop flag are dropped, and the
        // caller gets the index of the existing state.
        return existing;
    }
    // The negated test also catches NaN. Animator divides by this length, so it must not reach
    // zero.
    if (!(lengthSeconds >= MIN_STATE_LENGTH)) {
        LogProblem("state length too short, lengthened to the minimum:", name);
        lengthSeconds = MIN_STATE_LENGTH;
    }
    mStates.push_back(State{std::move(name), lengthSeconds, loop});
    const int index = static_cast<int>(mStates.size()) - 1;
    // The first state added is the default until SetDefaultState picks another.
    if (mDefaultState == NO_STATE) mDefaultState = index;
    return index;
}

bool AnimatorController::SetDefaultState(std::string_view name) {
    const int state = ResolveState(name, "default state");
    if (state == NO_STATE) return false;
    mDefaultState = state;
    return true;
}

bool AnimatorController::SetExit(std::string_view from, std::string_view to) {
    const int fromState = ResolveState(from, "exit from");
    // Both names are resolved before either is tested, so two missing states give two log lines.
    const int toState = ResolveState(to, "exit to");
    if (fromState == NO_STATE || toState == NO_STATE) return false;
    // Only a warning: the exit is still stored and the call succeeds.
    if (mStates[fromState].Loop) LogProblem("exit of a looping state is never taken:", from);
    mStates[fromState].ExitTo = toState;
    return true;
}

bool AnimatorController::SetSpeedParameter(std::string_view state, std::string_view floatParameter) {
    const int stateIndex = ResolveState(state, "speed parameter of");
    if (stateIndex == NO_STATE) return false;
    // 1 leaves the state at normal speed until the parameter is set. A float parameter declared
    // earlier keeps its own default.
    const int parameter = FindOrDeclare(floatParameter, AnimatorParameterType::Float, 1.0f);
    if (parameter == NO_PARAMETER) return false;
    mStates[stateIndex].SpeedParameter = parameter;
    return true;
}

int AnimatorController::AddParameter(AnimatorParameter parameter) {
    // A repeated name returns the first declaration without a log line, even if the type differs;
    // FindOrDeclare and ResolveCondition check the type themselves.
    if (const int existing = FindParameter(parameter.Name); existing != NO_PARAMETER) return existing;
    mParameters.push_back(std::move(parameter));
    return static_cast<int>(mParameters.size()) - 1;
}

bool AnimatorController::AddTransition(const AnimatorTransition& transition) {
    Transition resolved{NO_STATE, NO_STATE, NO_PARAMETER, {}, transition.CanTransitionToSelf};
    if (!transition.From.empty()) {
        resolved.From = ResolveState(transition.From, "transition from");
        // An unknown source has to be refused here, because From left at NO_STATE means any state
        // further down.
        if (resolved.From == NO_STATE) return false;
    }
    resolved.To = ResolveState(transition.To, "transition to");
    if (resolved.To == NO_STATE) return false;
    if (!transition.Trigger.empty()) {
        resolved.Trigger = FindOrDeclare(transition.Trigger, AnimatorParameterType::Trigger, 0.0f);
        if (resolved.Trigger == NO_PARAMETER) return false;
    }
    for (const AnimatorCondition& condition : transition.Conditions) {
        Condition out{};
        // Parameters declared by the trigger or by earlier conditions stay declared when the
        // transition is dropped.
        if (!ResolveCondition(condition, out)) return false;
        resolved.Conditions.push_back(out);
    }
    // The index the transition is about to get. The lists hold indices because mTransitions may
    // move its elements as it grows, and their order is the order in which Animator tries them.
    const int index = static_cast<int>(mTransitions.size());
    if (resolved.From == NO_STATE)
        mAnyStateTransitions.push_back(index);
    else
        mStates[resolved.From].Transitions.push_back(index);
    mTransitions.push_back(std::move(resolved));
    return true;
}

int AnimatorController::FindState(std::string_view name) const {
    auto it = std::find_if(mStates.begin(), mStates.end(), [name](const State& s) { return s.Name == name; });
    return it == mStates.end() ? NO_STATE : static_cast<int>(it - mStates.begin());
}

int AnimatorController::FindParameter(std::string_view name) const {
    auto it = std::find_if(mParameters.begin(), mParameters.end(),
                           [name](const AnimatorParameter& p) { return p.Name == name; });
    return it == mParameters.end() ? NO_PARAMETER : static_cast<int>(it - mParameters.begin());
}

int AnimatorController::FindOrDeclare(std::string_view name, AnimatorParameterType type, float defaultFloat) {
    const int existing = FindParameter(name);
    if (existing == NO_PARAMETER) {
        AnimatorParameter parameter{std::string(name), type, defaultFloat};
        return AddParameter(std::move(parameter));
    }
    // Strict, unlike ModeAccepts: an integer parameter cannot serve as a speed parameter.
    if (mParameters[existing].Type != type) {
        LogProblem("parameter used with another type, item dropped:", name);
        return NO_PARAMETER;
    }
    return existing;
}

bool AnimatorController::ResolveCondition(const AnimatorCondition& condition, Condition& out) {
    int parameter = FindParameter(condition.Parameter);
    if (parameter == NO_PARAMETER) {
        parameter = AddParameter(AnimatorParameter{condition.Parameter, ImpliedType(condition.Mode)});
    } else if (!ModeAccepts(condition.Mode, mParameters[parameter].Type)) {
        LogProblem("condition does not fit the parameter's type, transition dropped:", condition.Parameter);
        return false;
    }
    // Written only on success; on a refusal the caller's condition is left as it was.
    out = Condition{parameter, condition.Mode, condition.Threshold};
    return true;
}

int AnimatorController::ResolveState(std::string_view name, std::string_view role) const {
    const int state = FindState(name);
    if (state == NO_STATE) {
        // The role opens the message: "exit to" with the name Run logs "exit to a missing state,
        // dropped: 'Run'".
        std::string what(role);
        what += " a missing state, dropped:";
        LogProblem(what, name);
    }
    return state;
}

}  // namespace platform
