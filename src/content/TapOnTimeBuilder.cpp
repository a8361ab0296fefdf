/*
 * Provides the tap-on-time objects as named templates and tells the mechanic which names to use.
 * RegisterTemplates stores functions that fill a given root object, and Configure writes the same
 * names into the mechanic, so the two are linked by those strings alone. Registration must come
 * before a template is created by name; Configure only sets fields. Both scales come from
 * BuildScale and differ just in their height on the screen.
 */
#include "content/TapOnTimeBuilder.h"

#include <memory>

#include "content/InterfaceStyle.h"
#include "finish/TapOnTimeController.h"
#include "finish/Target.h"
#include "input/TapOnTime.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace style = InterfaceStyle;
using platform::RectPlacement;

namespace {

// Fills one scale under the root, with the height measured from the parent's centre: 200 puts it
// above the middle, -250 below. The marks sit at y 90 and are 80 high, so they reach 130, exactly
// the top of the 260 high root.
void BuildScale(platform::GameObject& root, float height) {
    platform::RectTransform& rect = root.AddComponent<platform::RectTransform>();
    // The root needs its RectTransform before it can be placed, and the parts below are laid out
    // relative to it.
    platform::UiBuilder::Place(rect, RectPlacement::At({0.5f, 0.5f}, {0, height}, {1000, 260}));
    TapOnTimeController& scale = root.AddComponent<TapOnTimeController>();
    scale.FireInterval = TapOnTimeBuilder::FIRE_INTERVAL;
    platform::Transform& at = root.GetTransform();
    // The bar runs from -450 to 450, so the zero marks at -400 and 400 stand just inside its ends
    // and the highest multiplier over its middle, where the pointer also starts.
    scale.ScalaBackgroundImage = &style::GradientPlate(
        at, "Scala", RectPlacement::At({0.5f, 0.5f}, {0, 0}, {TapOnTimeBuilder::SCALE_WIDTH, 70}),
        style::PINK, style::PINK_DEEP, 35);
    scale.TextZeroL =
        &style::SceneLabel(at, "TextZeroL", RectPlacement::At({0.5f, 0.5f}, {-400, 90}, {120, 80}), "0", 64);
    scale.TextZeroR =
        &style::SceneLabel(at, "TextZeroR", RectPlacement::At({0.5f, 0.5f}, {400, 90}, {120, 80}), "0", 64);
    scale.TextMaxMultiplier = &style::SceneLabel(
        at, "TextMaxMultiplier", RectPlacement::At({0.5f, 0.5f}, {0, 90}, {160, 80}), "x4", 64);
    platform::Image& pointer = style::Plate(at, "Pointer", RectPlacement::At({0.5f, 0.5f}, {0, 0}, {36, 130}),
                                            style::PURPLE_DARK, 18);
    // Both fields refer to the same object, once as an image and once as the rectangle that gives
    // its position.
    scale.PointerImage = &pointer;
    scale.Pointer = &pointer.GetRectTransform();
}

void BuildTarget(platform::GameObject& root) {
    platform::Scene& scene = root.GetScene();
    Target& target = root.AddComponent<Target>();
    root.AddComponent<platform::Animator>().SetFloat(Target::SPEED, 1.0f);
    // Returns the renderer so that a caller can keep its address. The captures are references,
    // which is enough because the lambda is used only inside this function.
    auto shape = [&](const char* name, std::shared_ptr<platform::Mesh> mesh, platform::Color color,
                     platform::Vector3 at) -> platform::MeshRenderer& {
        platform::GameObject& object = scene.CreateObject(name, &root.GetTransform());
        object.GetTransform().SetLocalPosition(at);
        return object.AddComponent<platform::MeshRenderer>(std::move(mesh),
                                                           std::make_shared<platform::Material>(name, color));
    };
    // The post is 2 high and centred at 1, so it stands on the root's origin and ends inside the
    // ring centred at 2.4.
    shape("Post", platform::MeshFactory::Cylinder(0.12f, 2.0f), {0.9f, 0.9f, 0.95f, 1}, {0, 1, 0});
    shape("Ring", platform::MeshFactory::Sphere(0.7f), style::PINK, {0, 2.4f, 0});
    // Only the icon is handed to the target; the post and the ring are reached just as children of
    // the root.
    target.ReloadIcon =
        &shape("ReloadIcon", platform::MeshFactory::Sphere(0.25f), platform::Color::White(), {0, 3.4f, 0});
}

}  // namespace

void TapOnTimeBuilder::RegisterTemplates(platform::Engine& engine) {
    // The lambdas capture nothing and carry their height as a constant, so they do not depend on
    // this call after it returns.
    engine.Templates().Register(SCALE_VERTICAL, [](platform::GameObject& root) { BuildScale(root, 200); });
    engine.Templates().Register(SCALE_HORIZONTAL, [](platform::GameObject& root) { BuildScale(root, -250); });
    engine.Templates().Register(TARGET, &BuildTarget);
}

void TapOnTimeBuilder::Configure(TapOnTime& mechanic) {
    // The 2D horizontal scale is the chosen form. The 3D target's name and position are filled in
    // as well, although the type set here is 2D.
    mechanic.Type = TapOnTimeTypes::Type2D;
    mechanic.Alignment = TapOnTime2DAlignments::Horizontal;
    mechanic.TapOnTimeControllerList = {SCALE_VERTICAL, SCALE_HORIZONTAL};
    mechanic.Target3D = TARGET;
    mechanic.TargetPosition = {0, 0, 20};
}
