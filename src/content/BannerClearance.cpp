/*
 * Each late update works out where the rectangle's lower edge would be without any lift and sets
 * the position afresh from the home recorded in Start, so lifts never add up.
 */
#include "content/BannerClearance.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void BannerClearance::Start() {
    if (const auto* rect = GetGameObject().GetComponent<platform::RectTransform>()) mHome = rect->AnchoredPosition();
}

void BannerClearance::LateUpdate() {
    auto* rect = GetGameObject().GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = GetGameObject().GetComponentInParent<platform::Canvas>();
    if (!rect || !canvas || canvas->ScaleFactor() <= 0) return;
    const platform::TestAdNetwork& ads = platform::TestAdNetwork::Get(GetEngine());
    const float bannerTop =
        ads.BannerShown() ? GetEngine().Screen().SafeY + static_cast<float>(ads.BannerPixelHeight()) : 0.0f;
    // Where the lower edge would be at home, in pixels.
    const float lifted = rect->AnchoredPosition().y - mHome.y;
    // Takes out the lift already applied, which keeps the result steady. At scale 2, with the edge
    // at 100 px and the banner's top at 150, the lift is 58 px or 29 units; next frame 158 - 58
    // gives 100 again.
    const float homeBottom = rect->GetScreenRect().y - lifted * canvas->ScaleFactor();
    const float lift = bannerTop > 0 ? std::max(0.0f, bannerTop + MARGIN - homeBottom) : 0.0f;
    const platform::Vector2 at{mHome.x, mHome.y + lift / canvas->ScaleFactor()};
    const platform::Vector2 now = rect->AnchoredPosition();
    if (now.x != at.x || now.y != at.y) rect->SetAnchoredPosition(at);
}
