#include "content/GameOverlayBuilder.h"

#include "content/InterfaceStyle.h"
#include "content/SaveProblemNotice.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "ui/StoreReviewNotice.h"

namespace style = InterfaceStyle;
using platform::RectPlacement;
using platform::Text;
using platform::Transform;

namespace {

// The label starts empty and inactive, 240 units above the centre of the screen. Whoever shows it
// must set the text and also activate the object.
Text& BuildCountdown(Transform& root) {
    Text& countdown = style::SceneLabel(root, GameOverlayBuilder::COUNTDOWN_LABEL,
                                        RectPlacement::At({0.5f, 0.5f}, {0, 240}, {800, 420}), "", 280);
    countdown.GetGameObject().SetActive(false);
    return countdown;
}

// Under the review notice; the component on the area (which stays active) shows and hides it.
void BuildSaveProblemNotice(platform::RectTransform& area) {
    platform::Image& panel =
        style::Plate(area.GetTransform(), GameOverlayBuilder::SAVE_PROBLEM_PANEL,
                     RectPlacement::At({0.5f, 1}, {0, -200}, {980, 120}), GameOverlayBuilder::SAVE_PROBLEM_COLOR, 24);
    // The overlay is drawn above the interface, so the panel must not catch touches meant for what
    // lies under it.
    panel.RaycastTarget = false;
    Text& label = style::SceneLabel(panel.GetTransform(), GameOverlayBuilder::SAVE_PROBLEM_LABEL,
                                    RectPlacement::At({0.5f, 0.5f}, {0, 0}, {940, 104}), "", 38);
    label.Wrap = true;
    panel.GetGameObject().SetActive(false);
    // The component sits on the area because the panel is switched off: a component on the panel
    // would be inactive along with it and could not bring it back.
    SaveProblemNotice& notice = area.GetGameObject().AddComponent<SaveProblemNotice>();
    notice.Panel = &panel;
    notice.Label = &label;
}

// Under the save-problem notice; hidden until a level file being watched has a problem.
void BuildWatchProblemNotice(platform::RectTransform& area) {
    platform::Image& panel = style::Plate(area.GetTransform(), GameOverlayBuilder::WATCH_PROBLEM_PANEL,
                                          RectPlacement::At({0.5f, 1}, {0, -330}, {980, 150}),
                                          GameOverlayBuilder::WATCH_PROBLEM_COLOR, 24);
    panel.RaycastTarget = false;
    // The label is a child of the panel, so switching the panel alone shows or hides both. The 940
    // by 134 text box leaves a margin of 20 at the sides and 8 above and below inside the 980 by
    // 150 plate.
    Text& label = style::SceneLabel(panel.GetTransform(), GameOverlayBuilder::WATCH_PROBLEM_LABEL,
                                    RectPlacement::At({0.5f, 0.5f}, {0, 0}, {940, 134}), "", 30);
    label.Wrap = true;
    panel.GetGameObject().SetActive(false);
}

// The review is asked for as a level is completed, so the notice shows over the finish and the first
// result page: in the top-left corner, where neither has anything (the money counter is top right, the
// title and the level's style gauge below).
void BuildReviewNotice(Transform& root) {
    platform::RectTransform& corner =
        style::Element(root, GameOverlayBuilder::REVIEW_NOTICE_AREA,
                       RectPlacement::At({0, 1}, {GameOverlayBuilder::REVIEW_NOTICE_SIZE.x / 2 + 30,
                                                  -GameOverlayBuilder::REVIEW_NOTICE_SIZE.y / 2 - 24},
                                         GameOverlayBuilder::REVIEW_NOTICE_SIZE));
    platform::Image& plate = style::Plate(corner.GetTransform(), "ReviewNoticePlate", RectPlacement::Stretch(),
                                          style::COIN_BADGE, 40);
    plate.RaycastTarget = false;
    Text& review = style::SceneLabel(
        corner.GetTransform(), GameOverlayBuilder::REVIEW_NOTICE,
        RectPlacement::At({0.5f, 0.5f}, {}, GameOverlayBuilder::REVIEW_NOTICE_SIZE - platform::Vector2{40, 20}),
        "", 40);
    review.Wrap = true;
    StoreReviewNotice& notice = corner.GetGameObject().AddComponent<StoreReviewNotice>();
    notice.Label = &review;
    notice.Plate = &plate;
}

void BuildNoticeArea(Transform& root) {
    // Below the menu's title and name field, above the middle of the track.
    platform::RectTransform& area = style::Element(root, GameOverlayBuilder::NOTICE_AREA,
                                                   RectPlacement::At({0.5f, 1}, {0, -900}, {980, 260}));
    BuildSaveProblemNotice(area);
    BuildWatchProblemNotice(area);
}

}  // namespace

Text& GameOverlayBuilder::Build(platform::Scene& scene, GameManager& /*gameManager*/) {
    platform::Canvas& canvas = platform::UiBuilder::CreateCanvas(scene, CANVAS, SORT_ORDER);
    Transform& root = canvas.GetTransform();
    BuildNoticeArea(root);
    BuildReviewNotice(root);
    return BuildCountdown(root);
}
