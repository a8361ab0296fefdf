#include "content/GameOverlayBuilder.h"

#include "content/InterfaceStyle.h"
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

Text& BuildCountdown(Transform& root) {
    Text& countdown = style::SceneLabel(root, GameOverlayBuilder::COUNTDOWN_LABEL,
                                        RectPlacement::At({0.5f, 0.5f}, {0, 240}, {800, 420}), "", 280);
    countdown.GetGameObject().SetActive(false);
    return countdown;
}

void BuildNoticeArea(Transform& root) {
    platform::RectTransform& area = style::Element(root, GameOverlayBuilder::NOTICE_AREA,
                                                   RectPlacement::At({0.5f, 1}, {0, -420}, {960, 240}));
    Text& review = style::SceneLabel(area.GetTransform(), GameOverlayBuilder::REVIEW_NOTICE,
                                     RectPlacement::At({0.5f, 1}, {0, -60}, {960, 110}), "", 48);
    review.Wrap = true;
    area.GetGameObject().AddComponent<StoreReviewNotice>().Label = &review;
}

}  // namespace

Text& GameOverlayBuilder::Build(platform::Scene& scene, GameManager& /*gameManager*/) {
    platform::Canvas& canvas = platform::UiBuilder::CreateCanvas(scene, CANVAS, SORT_ORDER);
    Transform& root = canvas.GetTransform();
    BuildNoticeArea(root);
    return BuildCountdown(root);
}
