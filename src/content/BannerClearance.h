#pragma once
// Lifts its rectangle while the banner at the bottom of the screen would cover it: its lower edge is
// held MARGIN pixels above the banner's top. How high the banner stands depends on the screen's
// density, so a piece laid out near the bottom of the reference screen (the menu's swipe hand) can
// fall under it on a small, dense screen. Its anchored position is its own: animate a child.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

class BannerClearance : public platform::Component {
public:
    static constexpr float MARGIN = 8.0f;  // pixels

    void Start() override;
    void LateUpdate() override;

private:
    platform::Vector2 mHome{};
};
