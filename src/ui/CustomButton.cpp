/*
 * Adds callbacks, a press effect and cached component look-ups to the platform button. An
 * Initialize overload must run first: it stores the callbacks and records the resting scale, which
 * pointer down shrinks from and pointer up restores. The pointer handlers share one pattern: leave
 * if not interactable, let the base class act, then run the game's callback.
 */
#include "ui/CustomButton.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CachedComponent.h"

void CustomButton::Initialize(::UIManager* uiManager, Callback onClick, bool active) {
    GetGameObject().SetActive(active);
    UIManager = uiManager;
    mOnClick = std::move(onClick);
    RecordStartScale();
}

void CustomButton::Initialize(::UIManager* uiManager, Callback onClick, bool noAnimation, bool active) {
    // The shorter overload does the set-up; only the animation switch is added.
    Initialize(uiManager, std::move(onClick), active);
    DontPlayAnimation = noAnimation;
}

void CustomButton::Initialize(::UIManager* uiManager, PointerCallback onClickWithData,
                              PointerCallback onPointerDown, PointerCallback onPointerUp, bool active) {
    GetGameObject().SetActive(active);
    UIManager = uiManager;
    // Only the three pointer callbacks are replaced here; mOnClick keeps its value, just as the
    // other overloads leave these three alone.
    mOnClickWithData = std::move(onClickWithData);
    mOnPointerDown = std::move(onPointerDown);
    mOnPointerUp = std::move(onPointerUp);
    RecordStartScale();
}

void CustomButton::RecordStartScale() {
    const platform::Vector3 scale = GetTransform().LocalScale();
    // Only x is tested: a start scale of 0.05 becomes (1, 1, 1), while 0.8 is kept. Call this with
    // the button at rest, since release returns to the value recorded here.
    mStartScale = scale.x < 0.1f ? platform::Vector3{1, 1, 1} : scale;
}

void CustomButton::SetInteraction(bool interaction) {
    SetInteractionWithoutColor(interaction);
    if (platform::Image* image = GetImage())
        image->Color = interaction ? Colors.NormalColor : Colors.DisabledColor;
}

void CustomButton::SetInteractionWithoutColor(bool interaction) {
    Interactable = interaction;
}

void CustomButton::OnPointerClick(platform::PointerEventData& data) {
    // Qualified on purpose: this class has its own IsInteractable, which returns just the
    // Interactable flag.
    if (!platform::Selectable::IsInteractable()) return;
    platform::Button::OnPointerClick(data);
    // When both kinds of callback are set, the one with pointer data runs first.
    if (mOnClickWithData) mOnClickWithData(data);
    if (mOnClick) mOnClick();
}

void CustomButton::Click() {
    // No pointer event stands behind this call, so it checks for itself that the button is active
    // and enabled.
    if (!IsActiveAndEnabled() || !platform::Selectable::IsInteractable()) return;
    if (mOnClick) mOnClick();
}

void CustomButton::OnPointerDown(platform::PointerEventData& data) {
    if (!platform::Selectable::IsInteractable()) return;
    if (PlaysPressEffect()) {
        const float s = PRESS_SHRINK;
        // A fixed amount is subtracted, not a factor: 1 becomes 0.9 and 0.8 becomes 0.7. Working
        // from the recorded scale keeps repeated presses from adding up.
        GetTransform().SetLocalScale({mStartScale.x - s, mStartScale.y - s, mStartScale.z - s});
    }
    platform::Button::OnPointerDown(data);
    if (mOnPointerDown) mOnPointerDown(data);
}

void CustomButton::OnPointerUp(platform::PointerEventData& data) {
    if (!platform::Selectable::IsInteractable()) return;
    platform::Button::OnPointerUp(data);
    if (PlaysPressEffect()) GetTransform().SetLocalScale(mStartScale);
    if (mOnPointerUp) mOnPointerUp(data);
}

platform::Text* CustomButton::GetText() {
    // The object's own component and the one found in its hierarchy have separate links, because
    // the two searches can give different results.
    return CachedComponent(mText, GetGameObject(), false);
}
platform::Text* CustomButton::GetTextInChildren() {
    return CachedComponent(mTextInChildren, GetGameObject(), true);
}
platform::Image* CustomButton::GetImage() {
    return CachedComponent(mImage, GetGameObject(), false);
}
platform::Image* CustomButton::GetImageInChildren() {
    return CachedComponent(mImageInChildren, GetGameObject(), true);
}
platform::RectTransform* CustomButton::GetRectTransform() {
    return CachedComponent(mRect, GetGameObject(), false);
}
