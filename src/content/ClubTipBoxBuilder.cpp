/*
 * Assembles the tip box: its trigger volume, its body, the notes that lie in it, the loose tip
 * pieces and the label on a canvas of its own. The TipBox component is added first, because the
 * later steps fill its lists and its text pointer. Notes and pieces are all made here and left
 * inactive.
 */
#include "content/ClubTipBoxBuilder.h"

#include <string>

#include "club/CollectibleTipBoxMoney.h"
#include "content/ClubLabelBand.h"
#include "club/TipBox.h"
#include "content/ClubScreenTag.h"
#include "content/ClubShapes.h"
#include "core/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFactory.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

using platform::Color;
using platform::GameObject;
using platform::MeshFactory;
using platform::Transform;
using platform::Vector3;

namespace {

using Shapes = ClubShapes;

constexpr Color WOOD{0.55f, 0.30f, 0.15f, 1};
constexpr Color GOLD{1.0f, 0.80f, 0.20f, 1};
constexpr Color NOTE{0.35f, 0.80f, 0.35f, 1};

constexpr float TIP_NOTE_SCALE = 1.7f;

void Note(Transform& parent, const Vector3& at, float scale = 1.0f) {
    Shapes::Shape(parent, "Bill", MeshFactory::RoundedBox(Vector3{0.5f, 0.06f, 0.28f} * scale, 0.02f), NOTE, at);
}

void BuildBox(Transform& box, TipBox& tipBox) {
    Shapes::Shape(box, "Body", MeshFactory::RoundedBox({1.1f, 0.8f, 1.1f}, 0.08f), WOOD, {0, 0.4f, 0});
    Shapes::Shape(box, "Rim", MeshFactory::RoundedBox({1.2f, 0.1f, 1.2f}, 0.04f), GOLD, {0, 0.82f, 0});
    // The body's front is at -0.55 and the disc spans -0.54 to -0.58, so it is sunk in slightly
    // and stands out by 0.03. The quarter turn makes its flat side face forwards.
    Shapes::Shape(box, "Dollar", MeshFactory::Cylinder(0.22f, 0.04f), GOLD, {0, 0.45f, -0.56f}, true)
        .GetTransform()
        .SetLocalEulerAngles({90, 0, 0});
    for (int i = 0; i < ClubTipBoxBuilder::NOTES_INSIDE; ++i) {
        GameObject& note = Shapes::Empty(box, "Inside" + std::to_string(i + 1));
        // Whole-number division puts two notes on each layer: notes 0 and 1 lie at 0.86, notes 2
        // and 3 at 0.93. The z offset changes sign from layer to layer, so the pile looks loose.
        // The list runs from the bottom up, and switching notes on in its order makes the pile
        // grow.
        const float x = (i % 2 == 0 ? -0.22f : 0.22f), y = 0.86f + 0.07f * static_cast<float>(i / 2);
        Note(note.GetTransform(), {x, y, (i % 4 < 2 ? -0.1f : 0.1f)});
        note.SetActive(false);
        tipBox.TipBoxMoneyList.push_back(&note);
    }
}

// Each piece starts just above the rim and has its own trigger volume, larger than a plain note,
// on the same object as its CollectibleTipBoxMoney.
void BuildPieces(Transform& box, TipBox& tipBox) {
    for (int i = 0; i < ClubTipBoxBuilder::TIP_PIECES; ++i) {
        GameObject& piece = Shapes::Empty(box, "Tip" + std::to_string(i + 1), {0, 0.9f, 0});
        auto& volume = piece.AddComponent<platform::BoxCollider>();
        volume.SetSize({0.8f, 1.0f, 0.8f});
        volume.SetIsTrigger(true);
        // Larger than the notes inside: on the floor, between the visitors' legs, seen from afar.
        Note(piece.GetTransform(), {}, TIP_NOTE_SCALE);
        tipBox.CollectibleTipBoxMoneyList.push_back(&piece.AddComponent<CollectibleTipBoxMoney>());
        piece.SetActive(false);
    }
}

void BuildLabel(platform::Scene& scene, Transform& anchor, TipBox& tipBox) {
    platform::Canvas& canvas = platform::UiBuilder::CreateCanvas(scene, ClubTipBoxBuilder::LABEL_CANVAS,
                                                                 ClubTipBoxBuilder::LABEL_CANVAS_ORDER);
    // The label hangs under its point at the box's foot, below the overdog's face when he stands on
    // the box (and so below the tip box pop-up, which opens over the box).
    platform::RectPlacement placement = platform::RectPlacement::At({0.5f, 0.5f}, {}, {240, 96});
    // A pivot at the top middle puts the whole height of 96 below the point. The centre anchor is
    // just a start; the follower replaces it while the label shows.
    placement.Pivot = {0.5f, 1};
    platform::RectTransform& tag =
        platform::UiBuilder::CreateElement(canvas.GetTransform(), "TipBoxLabel", placement);
    platform::Image& back = platform::UiBuilder::CreateImage(
        tag.GetTransform(), "Back", platform::RectPlacement::Stretch(), Color{0.12f, 0.08f, 0.18f, 0.85f});
    platform::Text& text =
        platform::UiBuilder::CreateText(back.GetTransform(), "Tip", platform::RectPlacement::Stretch(), "$0",
                                        ClubTipBoxBuilder::LABEL_FONT_SIZE);
    text.Color = GOLD;
    tipBox.CurrentTipText = &text;
    auto& follower = tag.GetGameObject().AddComponent<ClubScreenTag>();
    follower.Anchor = &anchor;
    // The background is switched, not the tag, whose follower must keep updating. The text is a
    // child of the background and hides with it, and the background fills the tag, so moving it
    // clear of the covers moves the full label.
    follower.Label = &back.GetGameObject();
    follower.HighestViewportY = ClubLabelBand::HighestY(0);  // it hangs under its point
}

}  // namespace

// `at` is the middle of the box's foot in the club's space. The overlay only serves to find the
// scene for the label's canvas.
TipBox& ClubTipBoxBuilder::Build(Transform& club, platform::Canvas& overlay, const Vector3& at) {
    GameObject& object = Shapes::Empty(club, TIP_BOX, at);
    object.SetTag(TAGS::TIPBOX);
    auto& volume = object.AddComponent<platform::BoxCollider>();
    // Centred one metre up, the volume stands on the floor and reaches 0.25 metres past the body
    // on each side, so it can be entered from beside the box.
    volume.SetSize({1.6f, 2.0f, 1.6f});
    volume.SetCenter({0, 1.0f, 0});
    volume.SetIsTrigger(true);
    TipBox& tipBox = object.AddComponent<TipBox>();
    object.AddComponent<platform::Animator>();
    BuildBox(object.GetTransform(), tipBox);
    BuildPieces(object.GetTransform(), tipBox);
    // The label's point lies 0.05 metres in front of the rim, at floor height, and as a child of
    // the box it moves along with it.
    BuildLabel(overlay.GetScene(), Shapes::Empty(object.GetTransform(), "LabelPoint", {0, 0, -0.65f}).GetTransform(),
               tipBox);
    return tipBox;
}
