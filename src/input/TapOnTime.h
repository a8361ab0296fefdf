#pragma once
// The tap-on-time mechanic (index 2 of the options' mechanic list): the player taps at the right
// moment and each accepted tap reports a multiplier to the game manager (TargetPressed).
//
// Type2D builds a copy of the scale template for Alignment under the HUD panel; Type3D builds a copy of
// the target template at TargetPosition. The copy lives for the rest of the game. Every OnTouched of
// the input manager is one tap on it. Templates are names in the engine's template registry (set by the
// game scene's builder); a missing template is logged and the mechanic then reports nothing.
// Main loop only.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "input/GameMechanic.h"
#include "platform/math/Vector3.h"

class TapOnTimeController;
class Target;

class TapOnTime : public GameMechanic {
public:
    using GameMechanic::Initialize;

    TapOnTimeTypes Type = TapOnTimeTypes::Type2D;
    std::string Target3D;
    platform::Vector3 TargetPosition{};
    TapOnTime2DAlignments Alignment = TapOnTime2DAlignments::Horizontal;
    // One scale template per alignment, indexed by the alignment's number.
    std::vector<std::string> TapOnTimeControllerList;

    void Initialize(::GameOptions& gameOptions) override;
    void InitializeCustomOptions() override;
    void Deactivate() override;
    // The scale template for Alignment; empty when the list has none.
    std::string GetTapOnTime() const;

    int TimesInitialized() const { return mTimesInitialized; }
    ::TapOnTimeController* CurrentController() const { return mCurrentTapOnTimeController; }
    ::Target* CurrentTarget() const { return mCurrentTarget; }

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void OnTouched();

    ::Target* mCurrentTarget = nullptr;
    ::TapOnTimeController* mCurrentTapOnTimeController = nullptr;
    platform::WeakLife mBuiltLife;
    platform::WeakLife mInputLife;
    int mTimesInitialized = 0;
    bool mSubscribed = false;
};
