/*
 * Holds the text and focus of an input field and keeps its label and placeholder in step. Setters,
 * typing and Backspace all go through ChangeText, which validates, cuts, stores, updates the label
 * and then notifies. Focus is recorded both in mFocused and in UiEventSystem, so gaining or losing
 * it updates the two together.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/Utf8.h"
#include "platform/util/DebugLog.h"

namespace platform {

void InputField::Awake() {
    UpdateLabel();
}

std::string InputField::Limited(std::string_view text) const {
    if (CharacterLimit <= 0) return std::string(text);
    // The limit counts characters but substr counts bytes, so PrefixBytes converts: "äbc" with
    // limit 2 keeps 3 bytes.
    return std::string(text.substr(0, Utf8::PrefixBytes(text, static_cast<std::size_t>(CharacterLimit))));
}

void InputField::ChangeText(std::string text, bool notify) {
    if (!Utf8::IsValid(text)) {
        DebugLog::Log("InputField '" + GetGameObject().Name() +
                      "': text is not valid UTF-8; the field is left as it was");
        return;
    }
    text = Limited(text);
    // Compared after the cut, so typing into a full field raises no event.
    const bool changed = text != mText;
    mText = std::move(text);
    UpdateLabel();
    if (changed && notify) OnValueChanged.Raise(mText);
}

void InputField::SetText(std::string_view text) {
    ChangeText(std::string(text), true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    ChangeText(std::string(text), false);
}

void InputField::UpdateLabel() const {
    if (Text* label = TextComponent.Get()) label->SetText(mText);
    if (Graphic* placeholder = Placeholder.Get()) placeholder->SetRenderAlpha(mText.empty() ? 1.0f : 0.0f);
}

void InputField::ActivateInputField() {
    if (mFocused || !IsActiveAndEnabled() || !IsInteractable()) return;
    mFocused = true;
    UiEventSystem::Get(GetEngine()).SetSelectedField(this);
}

void InputField::DeactivateInputField() {
    if (!mFocused) return;
    // Cleared before the calls below, so a listener that deactivates the field again returns at
    // once and OnEndEdit isn't raised twice.
    mFocused = false;
    if (auto* events = GetEngine().FindService<UiEventSystem>()) events->ClearSelectedField(this);
    OnEndEdit.Raise(mText);
}

void InputField::AppendTypedText(std::string_view utf8) {
    if (!mFocused) return;
    std::string typed;
    // The cast keeps bytes from 0x80 up, which belong to multi-byte characters and would be
    // negative as signed char.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed.push_back(c);
    if (typed.empty()) return;
    ChangeText(mText + typed, true);
}

void InputField::Backspace() {
    if (!mFocused) return;
    // Edits a copy, because ChangeText compares against mText to detect the change.
    std::string text = mText;
    if (Utf8::PopBack(text)) ChangeText(std::move(text), true);
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Quietly: while a scene is torn down the OnEndEdit listeners may already be gone.
    if (!mFocused) return;
    mFocused = false;
    if (auto* events = GetEngine().FindService<UiEventSystem>()) events->ClearSelectedField(this);
}

}  // namespace platform
