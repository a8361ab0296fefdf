#include "content/GameOverlayBuilder.h"

#include "content/LevelAndMoneyLabels.h"
#include "content/SaveProblemNotice.h"
#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

using platform::Color;
using platform::Image;
using platform::RectPlacement;
using platform::Text;
using platform::Transform;
using platform::UiBuilder;

namespace {

constexpr platform::Vector2 TOP_LEFT{0, 1};
constexpr platform::Vector2 TOP_RIGHT{1, 1};
constexpr platform::Vector2 CENTRE{0.5f, 0.5f};
constexpr float BADGE_HEIGHT = 110;

Image& Badge(Transform& root, const char* name, platform::Vector2 corner, platform::Vector2 position,
             float width, Color color) {
    Image& badge =
        UiBuilder::CreateImage(root, name, RectPlacement::At(corner, position, {width, BADGE_HEIGHT}), color);
    badge.CornerRadius = BADGE_HEIGHT / 2;
    badge.RaycastTarget = false;
    return badge;
}

Text& Label(Transform& parent, const char* name, const RectPlacement& placement, float fontSize,
            Color color) {
    Text& label = UiBuilder::CreateText(parent, name, placement, "", fontSize);
    label.Style = platform::FontStyle::Bold;
    label.Color = color;
    label.Wrap = false;
    label.RaycastTarget = false;
    return label;
}

Text& BuildLevel(Transform& root) {
    Image& badge = Badge(root, GameOverlayBuilder::LEVEL_BADGE, TOP_LEFT, {210, -140}, 340,
                         GameOverlayBuilder::LEVEL_BADGE_COLOR);
    return Label(badge.GetTransform(), GameOverlayBuilder::LEVEL_LABEL, RectPlacement::Stretch(), 62,
                 GameOverlayBuilder::LEVEL_TEXT_COLOR);
}

Text& BuildMoney(Transform& root) {
    constexpr float width = 320, coin = 84;
    Image& badge = Badge(root, GameOverlayBuilder::MONEY_BADGE, TOP_RIGHT, {-210, -140}, width,
                         GameOverlayBuilder::MONEY_BADGE_COLOR);
    Image& icon = UiBuilder::CreateImage(badge.GetTransform(), GameOverlayBuilder::MONEY_ICON,
                                         RectPlacement::At({0, 0.5f}, {BADGE_HEIGHT / 2, 0}, {coin, coin}),
                                         GameOverlayBuilder::COIN_COLOR);
    icon.Shape = platform::ImageShape::Ellipse;
    icon.UseGradient = true;
    icon.GradientColor = GameOverlayBuilder::COIN_SHADE;
    icon.RaycastTarget = false;
    // The amount fills the badge right of the coin.
    const RectPlacement amount{{0, 0}, {1, 1}, {(coin + 10) / 2, 0}, {-(coin + 10), 0}, CENTRE};
    return Label(badge.GetTransform(), GameOverlayBuilder::MONEY_LABEL, amount, 60, Color::White());
}

Text& BuildCountdown(Transform& root) {
    Text& countdown = Label(root, GameOverlayBuilder::COUNTDOWN_LABEL,
                            RectPlacement::At(CENTRE, {0, 240}, {800, 420}), 280, Color::White());
    countdown.GetGameObject().SetActive(false);
    return countdown;
}

void BuildSaveProblemNotice(platform::Canvas& canvas) {
    Transform& root = canvas.GetTransform();
    constexpr platform::Vector2 TOP{0.5f, 1};
    Image& panel = UiBuilder::CreateImage(root, GameOverlayBuilder::SAVE_PROBLEM_PANEL,
                                          RectPlacement::At(TOP, {0, -290}, {1000, 120}),
                                          GameOverlayBuilder::SAVE_PROBLEM_COLOR);
    panel.CornerRadius = 24;
    panel.RaycastTarget = false;
    const RectPlacement inside{{0, 0}, {1, 1}, {}, {-40, -16}, CENTRE};
    Text& label =
        Label(panel.GetTransform(), GameOverlayBuilder::SAVE_PROBLEM_LABEL, inside, 38, Color::White());
    label.Wrap = true;
    panel.GetGameObject().SetActive(false);
    SaveProblemNotice& notice = canvas.GetGameObject().AddComponent<SaveProblemNotice>();
    notice.Panel = &panel;
    notice.Label = &label;
}

}  // namespace

Text& GameOverlayBuilder::Build(platform::Scene& scene, GameManager& gameManager) {
    platform::Canvas& canvas = UiBuilder::CreateCanvas(scene, CANVAS);
    Transform& root = canvas.GetTransform();
    LevelAndMoneyLabels& labels = canvas.GetGameObject().AddComponent<LevelAndMoneyLabels>();
    labels.Game = &gameManager;
    labels.LevelLabel = &BuildLevel(root);
    labels.MoneyLabel = &BuildMoney(root);
    BuildSaveProblemNotice(canvas);
    return BuildCountdown(root);
}
