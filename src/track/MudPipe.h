#pragma once
// A pipe of mud: the doll passing under it gets one dirt level dirtier, with the light-impact haptic.
#include "track/Pipe.h"

class MudPipe : public Pipe {
public:
    static constexpr platform::Vector3 ACTIVE_SPLASH{1.75f, 1.25f, 1.75f};
    static constexpr platform::Vector3 DEFAULT_SPLASH{0.75f, 0.2f, 0.75f};

    MudPipe() { PipeType = ::PipeType::Mud; }
    void Initialize(::GameManager& gameManager) override;
    void SetDirtOnPlayer() override;

protected:
    void PourOnPlayer() override { SetDirtOnPlayer(); }
};
