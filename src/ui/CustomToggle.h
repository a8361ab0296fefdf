#pragma once
// The game's on/off switch: select callbacks given in code.
//
// A click (when interactable) flips the toggle as the toolkit does (with pointer data), then runs the
// select-with-data callback and then the select callback. Initialize sets the object active or
// inactive and stores the UI manager and the callback. Main loop only.
#include <functional>

#include "platform/ui/ComponentLink.h"
#include "platform/ui/Toggle.h"

class UIManager;

namespace platform {
class Image;
class Text;
}  // namespace platform

class CustomToggle : public platform::Toggle {
public:
    using Callback = std::function<void()>;
    using PointerCallback = std::function<void(platform::PointerEventData&)>;

    ::UIManager* UIManager = nullptr;

    void Initialize(::UIManager* uiManager, Callback onSelect, bool active);
    void Initialize(::UIManager* uiManager, PointerCallback onSelectWithData, bool active);
    void SetInteraction(bool interaction) { Interactable = interaction; }

    platform::Text* GetText();
    platform::Text* GetTextInChildren();
    platform::Image* GetImage();
    platform::Image* GetImageInChildren();

    void OnPointerClick(platform::PointerEventData& data) override;

private:
    Callback mOnSelect;
    PointerCallback mOnSelectWithData;
    platform::ComponentLink<platform::Text> mText;
    platform::ComponentLink<platform::Text> mTextInChildren;
    platform::ComponentLink<platform::Image> mImage;
    platform::ComponentLink<platform::Image> mImageInChildren;
};
