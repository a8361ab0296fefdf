#pragma once
// A small interface on a 1080 × 1920 screen (canvas scale 1, so canvas units are pixels), driven
// through the Input service the way the program drives it: push events, then run a frame.
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiBuilder.h"

namespace platform::testing {

// Writes "<object>.<event>" for every pointer notification it gets.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    explicit PointerRecorder(std::vector<std::string>& log) : mLog(log) {}
    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }
    std::vector<Vector2> DragPositions;

private:
    void Note(const char* what, const PointerEventData& d) {
        mLog.push_back(GetGameObject().Name() + "." + what);
        if (std::string(what) == "drag") DragPositions.push_back(d.Position);
    }
    std::vector<std::string>& mLog;
};

class UiFixture {
public:
    std::vector<std::string> log;  // outlives the engine: recorders write to it
    Engine engine;
    Input& input = Input::Get(engine);
    Canvas& canvas = UiBuilder::CreateCanvas(engine.MainScene(), "Canvas");

    Transform& Root() { return canvas.GetTransform(); }

    void Tap(Vector2 at) {
        input.PushPointerDown(at);
        input.PushPointerUp(at);
        engine.StepFrames(1);
    }
    void Press(Vector2 at) {
        input.PushPointerDown(at);
        engine.StepFrames(1);
    }
    void MoveTo(Vector2 at) {
        input.PushPointerMove(at);
        engine.StepFrames(1);
    }
    void Release(Vector2 at) {
        input.PushPointerUp(at);
        engine.StepFrames(1);
    }
    PointerRecorder& AddRecorder(GameObject& object) { return object.AddComponent<PointerRecorder>(log); }
};

}  // namespace platform::testing
