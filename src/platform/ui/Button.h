#pragma once
// A push button: OnClick is raised when a press that began on the button is released on it,
// provided the button is active, enabled and interactable.
//
// OnPointerClick is virtual so that the game's own button can add to it (call this base first).
#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(PointerEventData& data) override;
    // A click without a pointer (scripted runs, keyboard): the same checks, then OnClick.
    void Press();
};

}  // namespace platform
