/*
 * Turns raw pointer and key input into handler calls on interface objects. A press raycasts and
 * fixes three targets, for press, click and drag, which later moves and the release reuse; one
 * PointerEventData carries the state of the gesture from press to release. Each target pairs a raw
 * pointer with a life token, so moves and releases can check it after earlier handlers have run.
 * The focused text field is held the same way, and typed text and keys go to it.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>

#include "platform/input/Key.h"
#include "platform/scene/Component.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTreeWalker.h"

namespace platform {
namespace {

// The handler interfaces are not among UiLookupKinds, so a dynamic_cast finds them; this search
// runs on presses and releases, not for each element of a walk.
template <typename Handler>
bool HasEnabledHandler(const GameObject& object) {
    for (const auto& c : object.Components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// The hit object or its nearest ancestor with an enabled handler of the kind.
template <typename Handler>
GameObject* FindHandlerObject(GameObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent())
        if (HasEnabledHandler<Handler>(t->GetGameObject())) return &t->GetGameObject();
    return nullptr;
}

// Tells every enabled handler of the kind on the object. Handlers may add components or switch
// objects off: the list is copied and each component checked just before its call.
template <typename Handler>
void Execute(GameObject* object, void (Handler::*method)(PointerEventData&), PointerEventData& data) {
    if (!object) return;
    std::vector<Component*> components;
    for (const auto& c : object->Components()) components.push_back(c.get());
    for (Component* c : components) {
        auto* handler = dynamic_cast<Handler*>(c);
        if (handler && c->IsActiveAndEnabled()) (handler->*method)(data);
    }
}

bool IsHitBy(const GameObject& object, const CanvasGroupState& group, Vector2 point) {
    if (!group.BlocksRaycasts) return false;
    for (const auto& c : object.Components()) {
        if (!(c->LookupKinds() & UiLookupKinds::GRAPHIC)) continue;
        // The cast is unchecked: it holds only while the GRAPHIC kind is set on nothing but
        // Graphic classes.
        const auto* graphic = static_cast<const Graphic*>(c.get());
        if (!graphic->RaycastTarget || !graphic->IsActiveAndEnabled()) continue;
        const RectTransform* rect = graphic->FindRectTransform();
        // The walk has laid out this element and those above it already.
        if (rect && rect->ContainsScreenPointAsLaidOut(point)) return true;
    }
    return false;
}

}  // namespace

UiEventSystem& UiEventSystem::Get(Engine& engine) {
    return engine.GetOrAddService<UiEventSystem>(engine);
}

// The life token is tested before the object is dereferenced, since the raw pointer dangles once
// the object is destroyed. An object switched off, itself or through a parent, answers nullptr but
// stays remembered, so it can receive events again if it is switched back on during the press.
GameObject* UiEventSystem::Target::Get() const {
    if (!object || life.expired() || !object->ActiveInHierarchy()) return nullptr;
    return object;
}

UiEventSystem::Target UiEventSystem::MakeTarget(GameObject* object) {
    return object ? Target{object, object->Watch()} : Target{};
}

std::vector<GameObject*> UiEventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<GameObject*> hits;
    UiTreeWalker::Walk(*mEngine, [&](GameObject& object, const CanvasGroupState& group) {
        if (IsHitBy(object, group, screenPoint)) hits.push_back(&object);
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* UiEventSystem::Raycast(Vector2 screenPoint) const {
    // The walk goes back to front, so each hit overwrites the one drawn below it and the last one
    // left is the topmost.
    GameObject* top = nullptr;
    UiTreeWalker::Walk(*mEngine, [&](GameObject& object, const CanvasGroupState& group) {
        if (IsHitBy(object, group, screenPoint)) top = &object;
    });
    return top;
}

bool UiEventSystem::IsPointerOverUI() const {
    return mHasPointer && Raycast(mPointerPosition) != nullptr;
}

void UiEventSystem::PointerDown(Vector2 screenPoint) {
    if (mPressed) PointerUp(mPointerPosition);  // a press without its release: end it first
    mPointerPosition = screenPoint;
    mHasPointer = true;
    GameObject* hit = Raycast(screenPoint);
    EndEditUnlessInside(hit);

    GameObject* downHandler = FindHandlerObject<IPointerDownHandler>(hit);
    GameObject* clickHandler = FindHandlerObject<IPointerClickHandler>(hit);
    // Without a pointer-down handler the click handler's object holds the press: the Execute below
    // gets null and does nothing, but PointerPress names that object and the release is offered to
    // it.
    mPress = MakeTarget(downHandler ? downHandler : clickHandler);
    mClick = MakeTarget(clickHandler);
    mDrag = MakeTarget(FindHandlerObject<IDragHandler>(hit));
    mPressed = true;

    mData = PointerEventData{};
    mData.Position = screenPoint;
    mData.PressPosition = screenPoint;
    mData.PointerPress = mPress.object;
    mData.PointerDrag = mDrag.object;
    mData.PointerCurrentRaycast = hit;
    Execute<IPointerDownHandler>(downHandler, &IPointerDownHandler::OnPointerDown, mData);
}

void UiEventSystem::PointerMove(Vector2 screenPoint) {
    const Vector2 delta = screenPoint - mPointerPosition;
    mPointerPosition = screenPoint;
    mHasPointer = true;
    if (!mPressed) return;
    mData.Position = screenPoint;
    mData.Delta = delta;
    GameObject* drag = mDrag.Get();
    if (!drag) return;
    mData.PointerCurrentRaycast = Raycast(screenPoint);
    // With the threshold at 5, a press at (100, 100) moved to (103, 100) is 3 away and sends
    // nothing; a move on to (106, 100) is 6 away and sends begin-drag, then drag, both with Delta
    // (3, 0), the last step only. Dragging then stays set even if the pointer returns to the press
    // point.
    if (!mData.Dragging && Vector2::Distance(screenPoint, mData.PressPosition) >= DragThresholdPx) {
        mData.Dragging = true;
        Execute<IBeginDragHandler>(drag, &IBeginDragHandler::OnBeginDrag, mData);
    }
    // The target is fetched again because the begin-drag handler may have switched the object off
    // or destroyed it.
    if (mData.Dragging && (drag = mDrag.Get())) Execute<IDragHandler>(drag, &IDragHandler::OnDrag, mData);
}

void UiEventSystem::PointerUp(Vector2 screenPoint) {
    // A release at a new point counts as a move first, so the drag handler sees the final
    // position; this must precede clearing mPressed, or PointerMove would return early.
    if (mPressed && !(screenPoint == mPointerPosition)) PointerMove(screenPoint);
    mPointerPosition = screenPoint;
    mHasPointer = true;
    if (!mPressed) return;
    mPressed = false;
    GameObject* hit = Raycast(screenPoint);
    mData.Position = screenPoint;
    mData.Delta = {};
    mData.PointerCurrentRaycast = hit;

    Execute<IPointerUpHandler>(mPress.Get(), &IPointerUpHandler::OnPointerUp, mData);
    GameObject* click = mClick.Get();
    // The objects with the handlers are compared, not the hit elements, so pressing a button's
    // label and releasing on its image still clicks. Dragging is not consulted: a drag that ends
    // over the same object clicks too.
    if (click && FindHandlerObject<IPointerClickHandler>(hit) == click)
        Execute<IPointerClickHandler>(click, &IPointerClickHandler::OnPointerClick, mData);
    if (mData.Dragging) Execute<IEndDragHandler>(mDrag.Get(), &IEndDragHandler::OnEndDrag, mData);
    mData.Dragging = false;
    mPress = mClick = mDrag = Target{};
}

InputField* UiEventSystem::SelectedField() const {
    return (mSelectedField && !mSelectedLife.expired()) ? mSelectedField : nullptr;
}

// The old field is deactivated before the new one is stored, so a ClearSelectedField call for the
// old field cannot wipe the new selection.
void UiEventSystem::SetSelectedField(InputField* field) {
    InputField* previous = SelectedField();
    if (previous == field) return;
    if (previous) previous->DeactivateInputField();
    mSelectedField = field;
    mSelectedLife = field ? field->Watch() : WeakLife{};
}

void UiEventSystem::ClearSelectedField(InputField* field) {
    if (mSelectedField != field) return;
    mSelectedField = nullptr;
    mSelectedLife.reset();
}

void UiEventSystem::EndEditUnlessInside(GameObject* hit) {
    InputField* field = SelectedField();
    if (!field) return;
    // A press on empty space has a null hit and ends the edit as well.
    if (hit && hit->GetTransform().IsChildOf(field->GetTransform())) return;
    field->DeactivateInputField();
}

void UiEventSystem::TextInput(std::string_view utf8) {
    if (InputField* field = SelectedField()) field->AppendTypedText(utf8);
}

void UiEventSystem::KeyDown(Key key) {
    InputField* field = SelectedField();
    if (!field) return;
    if (key == Key::Backspace) field->Backspace();
    if (key == Key::Enter || key == Key::Escape) field->DeactivateInputField();
}

}  // namespace platform
