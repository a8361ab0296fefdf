/*
 * Builds one doll's gauge in two places: an object under the doll that carries UIDollHP, and a
 * separate canvas that holds the widgets. Build creates both, composes the heart and the skull
 * from plain images, and gives the UIDollHP raw pointers to the widgets it works with. Both halves
 * are switched off last, so the caller receives a wired gauge that is still hidden.
 */
#include "content/DollGaugeBuilder.h"

#include "content/ClubLabelBand.h"
#include "content/ClubScreenCovers.h"
#include "doll/UIDollHP.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

using platform::Color;
using platform::RectPlacement;
using platform::UiBuilder;
using platform::Vector2;

namespace {

constexpr Color HEART{0.93f, 0.16f, 0.30f, 1};
constexpr Color SKULL{0.92f, 0.92f, 0.88f, 1};
constexpr Color EYES{0.10f, 0.08f, 0.10f, 1};
constexpr Color TRACK{0.12f, 0.08f, 0.14f, 0.85f};
constexpr Color FILL{0.35f, 0.90f, 0.40f, 1};
constexpr Color PLATE{0.10f, 0.06f, 0.14f, 0.55f};
// Set on an icon's root, so its child shapes keep unscaled offsets: the heart's 64-unit box shows
// as 64 * 0.8 = 51.2.
constexpr float ICON_SCALE = 0.8f;

platform::Image& Round(platform::Transform& parent, const char* name, const RectPlacement& at, Color color) {
    platform::Image& image = UiBuilder::CreateImage(parent, name, at, color);
    image.Shape = platform::ImageShape::Ellipse;
    return image;
}

// Two lobes over a diamond: reads as a heart at icon size.
platform::Image& Heart(platform::Transform& parent) {
    // Fully transparent: the box only groups the three shapes, so one scale or one SetActive acts
    // on the whole heart.
    platform::Image& icon = UiBuilder::CreateImage(
        parent, "Heart", RectPlacement::At({0, 0.5f}, {40, 8}, {64, 64}), Color{0, 0, 0, 0});
    platform::Transform& t = icon.GetTransform();
    t.SetLocalScale({ICON_SCALE, ICON_SCALE, 1});
    Round(t, "LeftLobe", RectPlacement::At({0.5f, 0.5f}, {-14, 10}, {36, 36}), HEART);
    Round(t, "RightLobe", RectPlacement::At({0.5f, 0.5f}, {14, 10}, {36, 36}), HEART);
    platform::Image& tip =
        UiBuilder::CreateImage(t, "Tip", RectPlacement::At({0.5f, 0.5f}, {0, -6}, {36, 36}), HEART);
    tip.GetTransform().SetLocalEulerAngles({0, 0, 45});
    return icon;
}

platform::Image& Skull(platform::Transform& parent) {
    // Here the root is itself visible, as the cranium. It shares the heart's anchor and offset, so
    // swapping the icons moves nothing else on the plate.
    platform::Image& icon = Round(parent, "Skull", RectPlacement::At({0, 0.5f}, {40, 8}, {60, 60}), SKULL);
    platform::Transform& t = icon.GetTransform();
    t.SetLocalScale({ICON_SCALE, ICON_SCALE, 1});
    Round(t, "LeftEye", RectPlacement::At({0.5f, 0.5f}, {-12, 2}, {16, 18}), EYES);
    Round(t, "RightEye", RectPlacement::At({0.5f, 0.5f}, {12, 2}, {16, 18}), EYES);
    UiBuilder::CreateImage(t, "Jaw", RectPlacement::At({0.5f, 0.5f}, {0, -24}, {30, 14}), SKULL);
    return icon;
}

}  // namespace

UIDollHP& DollGaugeBuilder::Build(platform::GameObject& dollRoot) {
    platform::Scene& scene = dollRoot.GetScene();
    platform::GameObject& object = scene.CreateObject("HPGauge", &dollRoot.GetTransform());
    object.GetTransform().SetLocalPosition({0, HEIGHT, 0});
    UIDollHP& gauge = object.AddComponent<UIDollHP>();

    // Under the interface, as the club's other labels are: a panel opened in the club covers the gauges.
    platform::Canvas& canvas = UiBuilder::CreateCanvas(scene, "HPGaugeCanvas", CANVAS_ORDER);
    platform::RectTransform& element = UiBuilder::CreateElement(
        canvas.GetTransform(), "Gauge", RectPlacement::At({0.5f, 0.5f}, {}, {WIDTH, PLATE_HEIGHT}));
    platform::Transform& at = element.GetTransform();
    // A dark plate keeps the number readable over bright floors.
    UiBuilder::CreateImage(at, "Plate", RectPlacement::Stretch(), PLATE).CornerRadius = 24.0f;
    gauge.HearthIcon = &Heart(at);
    gauge.SkullIcon = &Skull(at);
    gauge.SkullIcon->GetGameObject().SetActive(false);
    platform::Text& count =
        UiBuilder::CreateText(at, "Count", RectPlacement::At({0, 0.5f}, {124, 10}, {110, 72}), "", FONT_SIZE);
    count.Color = Color::White();
    gauge.HPCount = &count;
    UiBuilder::CreateImage(at, "Track", RectPlacement::At({0.5f, 0}, {0, 14}, {WIDTH - 16, BAR_HEIGHT}), TRACK);
    // Same anchor and offset as the track but 8 units smaller each way, 176 by 12 inside 184 by
    // 20, so a dark rim stays visible around a full bar.
    platform::Image& fill = UiBuilder::CreateImage(
        at, "Fill", RectPlacement::At({0.5f, 0}, {0, 14}, {WIDTH - 24, BAR_HEIGHT - 8}), FILL);
    fill.Type = platform::ImageType::Filled;
    fill.Method = platform::FillMethod::Horizontal;
    fill.Origin = platform::FillOrigin::Left;
    fill.FillAmount = 1.0f;
    gauge.HPImage = &fill;
    gauge.Gauge = &element;
    gauge.HighestViewportY = ClubLabelBand::HighestY(PLATE_HEIGHT / 2);
    // Holds the engine by reference, so the engine must outlive this callback.
    gauge.Placed = [&engine = object.GetScene().GetEngine()](platform::RectTransform& placed) {
        ClubScreenCovers::KeepClear(engine, placed, placed);
    };
    gauge.GaugeCanvas = &canvas.GetGameObject();
    // The canvas is not a child of the gauge object, so switching off that object alone would
    // leave the widgets showing. GaugeCanvas is the gauge's handle to it.
    canvas.GetGameObject().SetActive(false);
    object.SetActive(false);
    return gauge;
}
