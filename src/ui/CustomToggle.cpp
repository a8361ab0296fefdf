#include "ui/CustomToggle.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

template <typename T>
T* Cached(platform::ComponentLink<T>& link, platform::GameObject& object, bool inChildren) {
    if (!link) link = inChildren ? object.GetComponentInChildren<T>(true) : object.GetComponent<T>();
    return link.Get();
}

}  // namespace

void CustomToggle::Initialize(::UIManager* uiManager, Callback onSelect, bool active) {
    GetGameObject().SetActive(active);
    UIManager = uiManager;
    mOnSelect = std::move(onSelect);
}

void CustomToggle::Initialize(::UIManager* uiManager, PointerCallback onSelectWithData, bool active) {
    GetGameObject().SetActive(active);
    mOnSelectWithData = std::move(onSelectWithData);
    UIManager = uiManager;
}

void CustomToggle::OnPointerClick(platform::PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    platform::Toggle::OnPointerClick(data);
    if (mOnSelectWithData) mOnSelectWithData(data);
    if (mOnSelect) mOnSelect();
}

platform::Text* CustomToggle::GetText() {
    return Cached(mText, GetGameObject(), false);
}
platform::Text* CustomToggle::GetTextInChildren() {
    return Cached(mTextInChildren, GetGameObject(), true);
}
platform::Image* CustomToggle::GetImage() {
    return Cached(mImage, GetGameObject(), false);
}
platform::Image* CustomToggle::GetImageInChildren() {
    return Cached(mImageInChildren, GetGameObject(), true);
}
