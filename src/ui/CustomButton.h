#pragma once
// The game's push button: click callbacks given in code, a small press effect, and a colour by
// interactivity.
//
// Press effect: on pointer down the local scale becomes the start scale minus 0.1 on each axis, on
// pointer up it returns to the start scale — only when a UI manager was given and DontPlayAnimation
// is off. The start scale is the local scale at initialisation, or (1, 1, 1) when its x was below 0.1
// (a button that grows in from nothing still presses to 0.9 and returns to 1).
// A button that is not interactable ignores the pointer: no callback, no press effect.
//
// Initialize sets the object active or inactive and replaces the callbacks. Main loop only.
#include <functional>

#include "platform/math/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentLink.h"

class UIManager;

namespace platform {
class Image;
class RectTransform;
class Text;
}  // namespace platform

class CustomButton : public platform::Button {
public:
    using Callback = std::function<void()>;
    using PointerCallback = std::function<void(platform::PointerEventData&)>;
    static constexpr float PRESS_SHRINK = 0.1f;

    bool DontPlayAnimation = false;
    ::UIManager* UIManager = nullptr;

    void Initialize(::UIManager* uiManager, Callback onClick, bool active);
    void Initialize(::UIManager* uiManager, Callback onClick, bool noAnimation, bool active);
    void Initialize(::UIManager* uiManager, PointerCallback onClickWithData, PointerCallback onPointerDown,
                    PointerCallback onPointerUp, bool active);

    // Interactable, and the image coloured with the normal or the disabled colour of Colors.
    void SetInteraction(bool interaction);
    void SetInteractionWithoutColor(bool interaction);
    bool IsInteractable() const { return Interactable; }

    platform::Vector3 StartScale() const { return mStartScale; }

    // Cached look-ups on the button's object (and its children).
    platform::Text* GetText();
    platform::Text* GetTextInChildren();
    platform::Image* GetImage();
    platform::Image* GetImageInChildren();
    platform::RectTransform* GetRectTransform();

    void OnPointerClick(platform::PointerEventData& data) override;
    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;
    // A click without pointer data (scripted runs): the click callback only.
    void Click();

private:
    void RecordStartScale();
    bool PlaysPressEffect() const { return !DontPlayAnimation && UIManager != nullptr; }

    Callback mOnClick;
    PointerCallback mOnClickWithData;
    PointerCallback mOnPointerDown;
    PointerCallback mOnPointerUp;
    platform::Vector3 mStartScale{1, 1, 1};
    platform::ComponentLink<platform::Text> mText;
    platform::ComponentLink<platform::Text> mTextInChildren;
    platform::ComponentLink<platform::Image> mImage;
    platform::ComponentLink<platform::Image> mImageInChildren;
    platform::ComponentLink<platform::RectTransform> mRect;
};
