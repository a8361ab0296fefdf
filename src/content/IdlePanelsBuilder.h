#pragma once
// Builds the idle club's panels on the interface canvas: the idle overlay (the level at the top,
// the money in a coin badge at the top right) and the tip box pop-up (a card with the tip value,
// a green "CLAIM" button with a video mark and a close cross), which starts below the screen.
namespace platform {
class Transform;
}

class IdlePanel;
class TipBoxRewardPanel;

class IdlePanelsBuilder {
public:
    static constexpr const char* IDLE = "IdlePanel";
    static constexpr const char* TIP_BOX_REWARD = "TipBoxRewardPanel";

    static IdlePanel& BuildIdle(platform::Transform& canvas);
    static TipBoxRewardPanel& BuildTipBoxReward(platform::Transform& canvas);
};
