#pragma once
// The liquid column of a syringe: its upper and middle pieces. PlayInjection fires
// "LiquidInjection" on its animator. Initialised by its syringe. Main loop only.
#include "core/CustomBehaviour.h"
#include "core/Enums.h"

namespace platform {
class GameObject;
}

class SyringeLiquid : public CustomBehaviour {
public:
    static constexpr const char* LIQUID_INJECTION = "LiquidInjection";

    platform::GameObject* TopPart = nullptr;
    platform::GameObject* MidPart = nullptr;

    void PlayInjection();
    // Medium hides the top piece, Small the middle piece; Large changes nothing.
    void SetLiquidLength(BodyPartSize size);
};
