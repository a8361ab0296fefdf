#pragma once
// One syringe of a body-resizer door. PlayInjectionAnim fires "Injection" on its animator and
// "LiquidInjection" on its liquid's, and pushes the plunger (Plunger, when the model has one) down
// and back. SetLiquidLevel is offered to the scene; the game does not call it.
//
// Initialised by its door; initialises its liquid. Main loop only.
#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class SyringeLiquid;
namespace platform {
class Transform;
}

class Syringe : public CustomBehaviour {
public:
    static constexpr const char* INJECTION = "Injection";
    static constexpr float PLUNGER_TRAVEL = 0.12f;

    ::SyringeLiquid* SyringeLiquid = nullptr;
    platform::Transform* Plunger = nullptr;

    void Initialize(::GameManager& gameManager) override;
    void PlayInjectionAnim();
    void SetLiquidLevel(BodyPartSize size);
    int InjectionCount() const { return mInjections; }

private:
    int mInjections = 0;
};
