#pragma once
// A one-line text field the player types into (the player's name in the main menu).
//
// A press on the field focuses it (when interactable); while focused, typed text and Backspace
// arrive through the UiEventSystem, Enter or Escape ends the edit, and so does a press anywhere
// else. Ending an edit raises OnEndEdit(text); a field switched off loses its focus without it. Every change
// of the text raises OnValueChanged(text), except SetTextWithoutNotify. CharacterLimit counts characters
// (code points), 0 = no limit; longer text is cut at the limit. Control characters are not typed.
//
// TextComponent shows the text; Placeholder (optional) is shown only while the text is empty.
#include <string>
#include <string_view>

#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform {

class InputField : public Selectable {
public:
    ComponentLink<Text> TextComponent;
    ComponentLink<Graphic> Placeholder;
    int CharacterLimit = 0;
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return mText; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool IsFocused() const { return mFocused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Called by the UiEventSystem while this field is focused.
    void AppendTypedText(std::string_view utf8);
    void Backspace();

    void OnPointerDown(PointerEventData& data) override;
    void OnDisable() override;
    void Awake() override;

private:
    std::string Limited(std::string_view text) const;
    void ChangeText(std::string text, bool notify);
    void UpdateLabel() const;

    std::string mText;
    bool mFocused = false;
};

}  // namespace platform
