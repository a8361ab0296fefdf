/*
 * Collects the clock values, screen, scenes and visible interface into one JSON object, then lets
 * the host add to it. The ordered JSON type keeps members as inserted, so the order of the
 * assignments in Build is the order of the output.
 */
#include "app/StateDump.h"

#include <cmath>

#include "app/GameHost.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

nlohmann::ordered_json Interface(platform::Engine& engine) {
    nlohmann::ordered_json canvases = nlohmann::ordered_json::array();
    nlohmann::ordered_json labels = nlohmann::ordered_json::array();
    for (const platform::Canvas* canvas : platform::Canvas::RootCanvasesInDrawOrder(engine)) {
        canvases.push_back(canvas->GetGameObject().Name());
        for (const platform::Text* text : canvas->GetGameObject().GetComponentsInChildren<platform::Text>()) {
            if (!text->Enabled()) continue;
            // The label's own colour, its render alpha and the canvas groups' alpha multiply, so a
            // single 0 hides it: 1 × 0.5 × 0 leaves the label out, while 1 × 0.5 × 0.5 = 0.25
            // still lists it.
            const float alpha = text->Color.a * text->RenderAlpha() *
                                platform::CanvasGroup::StateFor(text->GetGameObject()).Alpha;
            if (alpha <= 0.0f) continue;
            const std::string shown = text->DisplayedText();
            if (!shown.empty()) labels.push_back(shown);
        }
    }
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    return {{"canvases", canvases}, {"labels", labels}};
}

}  // namespace

nlohmann::ordered_json StateDump::Build(platform::Engine& engine, GameHost& host) {
    nlohmann::ordered_json dump;
    const platform::Time& time = engine.GetTime();
    dump["frame"] = time.FrameCount();
    // Rounded to microseconds: sums of 1/60 s frames would otherwise print as 3.9999999999999907.
    auto seconds = [](double t) { return std::round(t * 1e6) / 1e6; };
    dump["time"] = seconds(time.GameTime());
    dump["realTime"] = seconds(time.RealTime());
    dump["timeScale"] = time.TimeScale();
    dump["host"] = host.Name();
    dump["screen"] = {{"width", engine.Screen().Width}, {"height", engine.Screen().Height}};
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (const auto& scene : engine.Scenes())
        scenes.push_back({{"name", scene->Name()}, {"objects", scene->ObjectCount()}});
    dump["scenes"] = scenes;
    dump["ui"] = Interface(engine);
    // Comes last so that the host's new members follow the common ones.
    host.DumpState(engine, dump);
    return dump;
}

}  // namespace app
