#pragma once
// A pipe of water: the doll passing under it is washed clean. Water plays no haptic.
#include "track/Pipe.h"

class WaterPipe : public Pipe {
public:
    static constexpr platform::Vector3 ACTIVE_SPLASH{1.25f, 1.0f, 1.25f};
    static constexpr platform::Vector3 DEFAULT_SPLASH{0.2f, 0.01f, 0.2f};

    WaterPipe() { PipeType = ::PipeType::Water; }
    void Initialize(::GameManager& gameManager) override;
    void CleanPlayer() override;

protected:
    void PourOnPlayer() override { CleanPlayer(); }
};
