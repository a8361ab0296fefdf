/*
 * Runs the callbacks given in code after the toolkit has handled a click, and finds the toggle's
 * text and images on demand through links kept in the object.
 */
#include "ui/CustomToggle.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CachedComponent.h"

void CustomToggle::Initialize(::UIManager* uiManager, Callback onSelect, bool active) {
    GetGameObject().SetActive(active);
    UIManager = uiManager;
    mOnSelect = std::move(onSelect);
}

// Leaves mOnSelect as it was, so a toggle set up through both overloads runs both callbacks on a
// click.
void CustomToggle::Initialize(::UIManager* uiManager, PointerCallback onSelectWithData, bool active) {
    GetGameObject().SetActive(active);
    mOnSelectWithData = std::move(onSelectWithData);
    UIManager = uiManager;
}

void CustomToggle::OnPointerClick(platform::PointerEventData& data) {
    // The callbacks are called here and not by the base class, so without this return a disabled
    // toggle would still run them.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    platform::Toggle::OnPointerClick(data);
    if (mOnSelectWithData) mOnSelectWithData(data);
    if (mOnSelect) mOnSelect();
}

platform::Text* CustomToggle::GetText() {
    return CachedComponent(mText, GetGameObject(), false);
}
platform::Text* CustomToggle::GetTextInChildren() {
    return CachedComponent(mTextInChildren, GetGameObject(), true);
}
platform::Image* CustomToggle::GetImage() {
    return CachedComponent(mImage, GetGameObject(), false);
}
platform::Image* CustomToggle::GetImageInChildren() {
    return CachedComponent(mImageInChildren, GetGameObject(), true);
}
