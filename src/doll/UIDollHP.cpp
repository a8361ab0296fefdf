/*
 * Keeps a doll's life widgets in step with its hit points and pinned to the doll's place on the
 * screen. The hit-point calls only set icons, text and fill; visibility is decided apart from
 * them. Enabling and disabling hide the canvas, and LateUpdate alone shows it, once it has placed
 * the gauge. All switching of the canvas goes through Canvas(), because that object has a life of
 * its own and may go first.
 */
#include "doll/UIDollHP.h"

#include <algorithm>
#include <string>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

void Show(platform::Image* image, bool shown) {
    if (image) image->GetGameObject().SetActive(shown);
}

}  // namespace

void UIDollHP::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    GetGameObject().SetActive(false);
    ShowCanvas(false);
}

void UIDollHP::ActivateHP(int hpCount, float rotation) {
    ShowValue(hpCount);
    const platform::Vector3 angles = GetTransform().LocalEulerAngles();
    GetTransform().SetLocalEulerAngles({angles.x, rotation, 0});
}

void UIDollHP::UpdateHpOnUI(int hpCount) {
    // Zero and negative counts both fall through to the skull.
    if (hpCount > 0) {
        ShowValue(hpCount);
        return;
    }
    Show(SkullIcon, true);
    Show(HearthIcon, false);
    if (HPCount) HPCount->SetText("");
    if (HPImage) HPImage->FillAmount = 0.0f;
}

void UIDollHP::ShowValue(int hpCount) {
    Show(SkullIcon, false);
    Show(HearthIcon, true);
    if (HPCount) HPCount->SetText(std::to_string(hpCount));
    // 7 points give the text "7" and a fill of 0.7.
    if (HPImage) HPImage->FillAmount = static_cast<float>(hpCount) * FILL_PER_HP;
}

platform::GameObject* UIDollHP::Canvas() {
    if (!GaugeCanvas) return nullptr;
    // The watch is taken once, on the first call, so GaugeCanvas must be set and alive by then;
    // afterwards the pointer is used only while the watch holds.
    if (!mCanvasWatched) {
        mCanvasLife = GaugeCanvas->Watch();
        mCanvasWatched = true;
    }
    return mCanvasLife.expired() ? nullptr : GaugeCanvas;
}

void UIDollHP::ShowCanvas(bool shown) {
    platform::GameObject* canvas = Canvas();
    // LateUpdate comes here every frame, so the canvas is switched only on a real change.
    if (canvas && canvas->ActiveSelf() != shown) canvas->SetActive(shown);
}

void UIDollHP::OnEnable() {
    // The canvas waits for the first late update to know where the doll is on the screen.
    ShowCanvas(false);
}

void UIDollHP::OnDisable() {
    ShowCanvas(false);
}

void UIDollHP::LateUpdate() {
    const platform::Camera* camera = platform::Camera::Main(GetEngine());
    if (!camera || !Gauge) {
        ShowCanvas(false);
        return;
    }
    const platform::Vector3 viewport = camera->WorldToViewportPoint(GetTransform().Position());
    // The screen spans 0 to 1; the 0.2 margin keeps the gauge up while the doll is just past an
    // edge. A point behind the camera can still have x and y in range, hence the test on z.
    const bool onScreen =
        viewport.z > 0 && viewport.x > -0.2f && viewport.x < 1.2f && viewport.y > -0.2f && viewport.y < 1.2f;
    if (onScreen) {
        // Both anchors meet in one point, so the zero offset below puts the gauge exactly there.
        // With HighestViewportY at 0.9, a doll at height 1.1 has its gauge held at 0.9.
        Gauge->AnchorMin = Gauge->AnchorMax = {viewport.x, std::min(viewport.y, HighestViewportY)};
        Gauge->SetAnchoredPosition({0, 0});
        // Called after the offset is reset, so a shift made here holds for this frame and does not
        // add up over frames.
        if (Placed) Placed(*Gauge);
    }
    ShowCanvas(onScreen);
}

void UIDollHP::OnDestroy() {
    // The canvas is a root object and does not go with the doll. The watch is tested before
    // IsDestroyed, since the pointer may not be followed once the canvas is gone.
    if (mCanvasWatched && !mCanvasLife.expired() && !GaugeCanvas->IsDestroyed())
        GetScene().Destroy(*GaugeCanvas);
    // From here on Canvas() gives nullptr, so a late hide does nothing.
    GaugeCanvas = nullptr;
    CustomBehaviour::OnDestroy();
}
