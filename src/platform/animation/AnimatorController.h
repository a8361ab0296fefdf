#pragma once
// A controller description: the states of one character's or prop's animations, the transitions
// between them and the parameters they read. Content builds one, then hands it to Animators as a
// shared_ptr<const AnimatorController>; many animators may share one, and it must not change
// after that.
//
// Build order: add states first, then exits, speed parameters and transitions (they are resolved
// by name when added). A name that is not there is logged and the item is dropped. Parameters
// named by conditions or triggers are declared on first use with the type the use implies and a
// zero default; a speed parameter is declared as a float with default 1.
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorParameter.h"
#include "platform/animation/AnimatorTransition.h"

namespace platform {

class AnimatorController {
public:
    static constexpr int NO_STATE = -1;
    static constexpr int NO_PARAMETER = -1;
    // States shorter than this are lengthened to it, so normalised time stays defined.
    static constexpr float MIN_STATE_LENGTH = 0.001f;

    struct Condition {
        int Parameter;
        AnimatorConditionMode Mode;
        float Threshold;
    };
    struct Transition {
        int From;  // NO_STATE: any state
        int To;
        int Trigger;  // NO_PARAMETER: none
        std::vector<Condition> Conditions;
        bool CanTransitionToSelf;
    };
    struct State {
        std::string Name;
        float Length;
        bool Loop;
        int ExitTo = NO_STATE;              // a non-looping state enters it when it ends
        int SpeedParameter = NO_PARAMETER;  // float parameter scaling this state's playback
        std::vector<int> Transitions;       // indices into Transitions(), in the order added
    };

    // Returns the state's index. A second state of the same name is logged; the first is kept.
    int AddState(std::string name, float lengthSeconds, bool loop);
    // The state entered first; the first state added unless set.
    bool SetDefaultState(std::string_view name);
    // When the non-looping state `from` reaches its length it enters `to`.
    bool SetExit(std::string_view from, std::string_view to);
    // The float parameter multiplies the playback speed of the state (content uses "Speed" to pause).
    bool SetSpeedParameter(std::string_view state, std::string_view floatParameter);
    // Declares a parameter with its starting value; a name already declared is kept as it is.
    int AddParameter(AnimatorParameter parameter);
    bool AddTransition(const AnimatorTransition& transition);

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int DefaultState() const { return mDefaultState; }
    const std::vector<State>& States() const { return mStates; }
    const std::vector<AnimatorParameter>& Parameters() const { return mParameters; }
    const std::vector<Transition>& Transitions() const { return mTransitions; }
    const std::vector<int>& AnyStateTransitions() const { return mAnyStateTransitions; }

private:
    int FindOrDeclare(std::string_view name, AnimatorParameterType type, float defaultFloat);
    bool ResolveCondition(const AnimatorCondition& condition, Condition& out);
    int ResolveState(std::string_view name, std::string_view role) const;

    std::vector<State> mStates;
    std::vector<AnimatorParameter> mParameters;
    std::vector<Transition> mTransitions;
    std::vector<int> mAnyStateTransitions;
    int mDefaultState = NO_STATE;
};

}  // namespace platform
