#pragma once
// The life gauge over a doll placed in the club: a heart, the hit points and a bar filled by a
// tenth per point (a whole doll's 10 fills it); at 0 a skull, no number and an empty bar.
//
// The component sits on an object of the doll ("HPGauge", above the head); its widgets live on a
// small canvas of their own (GaugeCanvas, a root object) whose Gauge element follows the screen
// point of the gauge object every late update, so the gauge reads the same at any camera distance.
// The canvas is shown only while the gauge object is active and in front of the camera, and it is
// destroyed with the gauge.
//
// Set-up: the doll's Initialize calls Initialize(GameManager), which hides the gauge;
// Player::ActivateHpUI shows it and calls ActivateHP; Player::UpdateHp calls UpdateHpOnUI.
// Widget references are set by the doll's builder and may be absent (then that part is skipped).
#include <functional>

#include "core/CustomBehaviour.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class UIDollHP : public CustomBehaviour {
public:
    static constexpr float FILL_PER_HP = 0.1f;

    // --- scene values, in declared order
    platform::Text* HPCount = nullptr;
    platform::Image* HPImage = nullptr;  // drawn filled by FillAmount 0..1
    platform::Image* HearthIcon = nullptr;
    platform::Image* SkullIcon = nullptr;
    // Where the widgets are drawn: the element that follows the doll, on its own root canvas.
    platform::RectTransform* Gauge = nullptr;
    platform::GameObject* GaugeCanvas = nullptr;
    // The gauge's highest place on the screen (viewport height): the builder keeps it under the
    // interface's counters at the top.
    float HighestViewportY = 2.0f;
    // Called with Gauge each time it is placed over the doll (may be empty): the content's say in
    // where it stands, e.g. clear of what covers the screen.
    std::function<void(platform::RectTransform&)> Placed;

    // Stores the game manager and hides the gauge.
    void Initialize(::GameManager& gameManager) override;
    // Shows the number with the heart (also for 0) and turns the gauge to (x, rotation, 0).
    void ActivateHP(int hpCount, float rotation);
    // The number with the heart above 0, the skull with an empty count and bar otherwise.
    void UpdateHpOnUI(int hpCount);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ShowValue(int hpCount);
    void ShowCanvas(bool shown);
    // GaugeCanvas while it lives (watched from the first call on), else nullptr.
    platform::GameObject* Canvas();

    platform::WeakLife mCanvasLife;
    bool mCanvasWatched = false;
};
