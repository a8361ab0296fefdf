/*
 * Assembles the screen shown when a level ends, as a tree of plates, labels and buttons under the
 * canvas, and hands the pieces that change later to a LevelFinishedPanel through its public
 * fields. Build makes the object and that component first, because the page functions write into
 * the component as they go. Both pages are made in one call, each under its own canvas group, and
 * nothing here chooses between them. The strip is laid out from the arrow's length and a list of
 * limit angles, which must agree with the angles at which the multiplier changes.
 */
#include "content/ResultPanelBuilder.h"

#include <array>
#include <cmath>
#include <string>

#include "content/InterfaceAnchors.h"
#include "content/InterfaceStyle.h"
#include "core/Utilities.h"
#include "panels/FailReasonCard.h"
#include "panels/LevelFinishedPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CustomButton.h"

namespace style = InterfaceStyle;
using platform::Color;
using platform::RectPlacement;
using platform::Transform;
using namespace InterfaceAnchors;

namespace {

// Height of the strip's centre, measured from the card's centre. The back plate, the bands and the
// arrow's pivot all use it, so strip and arrow move together.
constexpr float STRIP_Y = -60.0f;
constexpr Color GOLD{1.0f, 0.80f, 0.22f, 1};
constexpr Color GOLD_DEEP{0.95f, 0.58f, 0.10f, 1};
constexpr Color ORANGE{1.0f, 0.56f, 0.30f, 1};
constexpr Color ORANGE_DEEP{0.90f, 0.36f, 0.18f, 1};

// The page covers the whole panel and has its own canvas group, so it can be faded or blocked
// without touching the other page or the money total.
platform::CanvasGroup& Page(Transform& parent, const char* name) {
    platform::RectTransform& page = style::Element(parent, name, RectPlacement::Stretch());
    return page.GetGameObject().AddComponent<platform::CanvasGroup>();
}

// The strip under the arrow: band edges where the arrow's tip stands at the angle bands' limits.
void Strip(Transform& card, LevelFinishedPanel& panel) {
    const float length = ResultPanelBuilder::ARROW_LENGTH;
    // A positive angle turns counter-clockwise and carries the tip to the left, hence the minus
    // sign: 20 degrees gives -1000 * sin(20) = -342, and -20 gives 342.
    auto tipX = [length](float degrees) { return -length * std::sin(degrees * 3.14159265f / 180.0f); };
    // The angles fall so that the edges rise from left to right: about -342, -250, -87, 65, 238
    // and 342. The loop below relies on that order, since a band's width is right minus left. The
    // limits are not mirrored about zero, so the middle band lies a little left of centre.
    const std::array<float, 6> edges{tipX(20), tipX(14.5f), tipX(5), tipX(-3.75f), tipX(-13.75f), tipX(-20)};
    const std::array<std::array<Color, 2>, 5> looks{{{style::GREEN, style::GREEN_DEEP},
                                                     {ORANGE, ORANGE_DEEP},
                                                     {style::PINK, style::PINK_DEEP},
                                                     {ORANGE, ORANGE_DEEP},
                                                     {style::GREEN, style::GREEN_DEEP}}};
    // The extra 24 leaves a margin of 12 at each end: 684 + 24 = 708 wide. It comes before the
    // bands so that it lies behind them.
    style::Plate(card, "StripBack", RectPlacement::At(CENTRE, {0, STRIP_Y}, {edges[5] - edges[0] + 24, 130}),
                 style::PURPLE_DARK, 30);
    for (std::size_t i = 0; i < 5; ++i) {
        const float left = edges[i], right = edges[i + 1];
        // Taking 6 off the width leaves 3 free on each side, so neighbours show a gap of 6 centred
        // on the exact limit. The middle band, for example, is about 153 - 6 = 147 wide.
        platform::Image& band = style::GradientPlate(
            card, "Band" + std::to_string(i),
            RectPlacement::At(CENTRE, {(left + right) / 2, STRIP_Y}, {right - left - 6, 110}), looks[i][0],
            looks[i][1], 22);
        // Added from left to right, so entry 0 belongs to the band between 20 and 14.5 degrees and
        // entry 4 to the one between -13.75 and -20. Code that pairs these texts with multipliers
        // depends on that order.
        panel.ClaimMultiplierTexts.push_back(
            &style::SceneLabel(band.GetTransform(), "Text", RectPlacement::Stretch(), "x1", 50));
    }
    // The arrow turns about a point far below the strip; only its head is drawn (the turn carries the
    // head along its arc; the head itself is drawn upright).
    platform::RectTransform& arrow = style::Element(
        card, "MultiplierArrow", {CENTRE, CENTRE, {0, STRIP_Y - length - 95}, {10, 10}, {0.5f, 0.5f}});
    panel.MultiplierArrow = &arrow;
    // The pivot lies at -60 - 1000 - 95 = -1155, so the upright head has its centre at -155 and
    // its top edge at -110. The bands end at -60 - 55 = -115, so the head reaches just into them
    // from below. Changing the 95 or the head's height shifts that contact.
    platform::Image& head =
        style::Plate(arrow.GetTransform(), "ArrowHead", RectPlacement::At(CENTRE, {0, length}, {46, 90}),
                     style::PURPLE_DARK, 14);
    style::Plate(head.GetTransform(), "ArrowTip", RectPlacement::At({0.5f, 1}, {0, 0}, {40, 40}), style::PINK,
                 20);
}

void SuccessPage(Transform& root, LevelFinishedPanel& panel) {
    platform::CanvasGroup& page = Page(root, ResultPanelBuilder::SUCCESS_PAGE);
    panel.SuccessCanvas = &page;
    Transform& at = page.GetTransform();
    // Just over the card, under her face as the finish camera holds her.
    style::SceneLabel(at, "Title", RectPlacement::At(CENTRE, {0, 570}, {1000, 180}), "LEVEL COMPLETE!", 96);
    platform::Image& card =
        style::Plate(at, "Card", RectPlacement::At(CENTRE, {0, 130}, {900, 720}), style::CARD, 70);
    Transform& c = card.GetTransform();
    style::Label(c, "RewardCaption", RectPlacement::At(CENTRE, {0, 280}, {800, 70}), "YOUR REWARD", 50,
                 style::PURPLE);
    panel.ImageDiamondReward = &style::Icon(
        c, "ImageDiamondReward", RectPlacement::At(CENTRE, {-170, 150}, {150, 150}), InterfaceIcon::Coin);
    panel.TextDiamondReward =
        &style::Label(c, "TextDiamondReward", RectPlacement::At(CENTRE, {60, 150}, {360, 170}), "50", 150,
                      style::PURPLE_DARK);
    Strip(c, panel);

    // The buttons hang on the page, not on the card, so their heights count from the page's
    // centre. The card ends at 130 - 360 = -230, this button spans -320 to -520 and the one below
    // it -585 to -695.
    panel.ButtonClaim =
        &style::Button(at, ResultPanelBuilder::CLAIM_BUTTON, RectPlacement::At(CENTRE, {0, -420}, {680, 200}),
                       style::GREEN, style::GREEN_DEEP, 100);
    Transform& claim = panel.ButtonClaim->GetTransform();
    style::Icon(claim, "AdIcon", RectPlacement::At(CENTRE, {-210, 0}, {110, 110}), InterfaceIcon::Play);
    panel.TextClaimMultiplier = &style::SceneLabel(claim, "TextClaimMultiplier",
                                                   RectPlacement::At(CENTRE, {20, 0}, {300, 150}), "250", 96);
    style::Icon(claim, "CoinIcon", RectPlacement::At(CENTRE, {220, 0}, {100, 100}), InterfaceIcon::Coin);
    // Stands above the button, not on it: half the button's height is 100 and the caption spans
    // 105 to 165, inside the gap of 90 between button and card.
    style::SceneLabel(claim, "Caption", RectPlacement::At(CENTRE, {0, 135}, {600, 60}), "CLAIM", 48);

    panel.ButtonContinue =
        &style::Button(at, ResultPanelBuilder::CONTINUE_BUTTON,
                       RectPlacement::At(CENTRE, {0, -640}, {420, 110}), style::GREY, style::GREY, 55);
    style::Label(panel.ButtonContinue->GetTransform(), "Text", RectPlacement::Stretch(), "No, thanks", 54,
                 style::INK);
}

void FailPage(Transform& root, LevelFinishedPanel& panel) {
    platform::CanvasGroup& page = Page(root, ResultPanelBuilder::FAIL_PAGE);
    panel.FailCanvas = &page;
    Transform& at = page.GetTransform();
    style::SceneLabel(at, "Title", RectPlacement::At(CENTRE, {0, 520}, {1000, 180}), "LEVEL FAILED", 120);
    platform::Image& card =
        style::Plate(at, "Card", RectPlacement::At(CENTRE, {0, 120}, {860, 420}), style::CARD, 70);
    // The card's words follow why she failed.
    FailReasonCard& reason = card.GetGameObject().AddComponent<FailReasonCard>();
    // Both labels start with the PIECES wording, so the card has words even before another reason
    // is set.
    reason.Reason = &style::Label(card.GetTransform(), "Text", RectPlacement::At(CENTRE, {0, 40}, {780, 120}),
                                  FailReasonCard::PIECES_REASON, 62, style::PURPLE);
    reason.Hint = &style::Label(card.GetTransform(), "Hint", RectPlacement::At(CENTRE, {0, -70}, {780, 90}),
                                FailReasonCard::PIECES_HINT, 46, style::PURPLE);
    panel.ButtonReplay =
        &style::Button(at, ResultPanelBuilder::REPLAY_BUTTON,
                       RectPlacement::At(CENTRE, {0, -340}, {640, 190}), GOLD, GOLD_DEEP, 95);
    style::SceneLabel(panel.ButtonReplay->GetTransform(), "Text", RectPlacement::Stretch(), "TRY AGAIN", 84);
}

}  // namespace

LevelFinishedPanel& ResultPanelBuilder::Build(Transform& canvas) {
    platform::GameObject& object = style::PanelObject(canvas, PANEL, true);
    // PanelObject has to supply both an Image and a canvas group here: the image pointer is used
    // without a check, and Close works on the group.
    object.GetComponent<platform::Image>()->Color = style::SHADE;
    Utilities::Close(object.GetComponent<platform::CanvasGroup>());  // out of sight until a level ends
    LevelFinishedPanel& panel = object.AddComponent<LevelFinishedPanel>();
    Transform& root = object.GetTransform();
    SuccessPage(root, panel);
    FailPage(root, panel);
    // A child of the root and not of a page, so hiding either page leaves the total in view. Its
    // centre is 230 in from the right edge and half its width is 190, which leaves a margin of 40.
    platform::Image& total = style::Plate(
        root, "MoneyTotal", RectPlacement::At({1, 1}, {-230, -110}, {380, 110}), style::COIN_BADGE, 55);
    panel.ImageDiamondTotal =
        &style::Icon(total.GetTransform(), "ImageDiamondTotal",
                     RectPlacement::At({0, 0.5f}, {55, 0}, {90, 90}), InterfaceIcon::Coin);
    panel.TextDiamondTotal = &style::SceneLabel(total.GetTransform(), "TextDiamondTotal",
                                                RectPlacement::At(CENTRE, {35, 0}, {260, 100}), "0", 64);
    return panel;
}
