/*
 * Checks how a doll's parts are cut off, repaired, dressed, dirtied and resized, both for whole
 * parts and for the chunks and rigs they consist of. The tests build a doll with DollFixture, act
 * on a part or a chunk and then read the resulting flags, objects and blend shape weights. Size
 * changes are animated, so the tests about them also let the engine run for a while before looking
 * at the meshes.
 */
#include <gtest/gtest.h>

#include "DollFixture.h"
#include "doll/Cable.h"
#include "doll/ClothPart.h"
#include "doll/DollPalette.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

// Looks at root objects only. Destroyed ones are left out, as they may still be in the list.
int CountObjectsNamed(const platform::Scene& scene, const std::string& name) {
    int count = 0;
    for (const platform::GameObject* root : scene.Roots())
        if (root->Name() == name && !root->IsDestroyed()) ++count;
    return count;
}

// Counts the chunks' own isActive flags; whether their scene objects are switched on is a separate
// matter.
int ActiveChunks(const BodyPart& part) {
    int count = 0;
    for (const BodyPartChunk* chunk : part.BodyPartChunks) count += chunk->isActive ? 1 : 0;
    return count;
}

// Counted apart from the chunks because a part may have fewer rigs than chunks.
int ActiveRigs(const BodyPart& part) {
    int count = 0;
    for (const BodyRig* rig : part.RelatedBodyRigs) count += rig->isActive ? 1 : 0;
    return count;
}

}  // namespace

TEST(BodyPartTest, CuttingAnArmAtTheHandTakesTheWholeArmAndMakesOneEffectAtItsBase) {
    DollFixture f;
    BodyPart& arm = f.Part(BodyParts::LeftArm);
    // Taken before the cut, from the first rig, as the point where the effect is expected.
    const platform::Vector3 base = arm.RelatedBodyRigs.front()->GetTransform().Position();
    // The area named is the hand, yet for an arm it does not limit the cut: every chunk and rig
    // goes, up to the shoulder.
    arm.DeactivatePart(BodyPartArea::Hand);
    EXPECT_FALSE(arm.isActive);
    EXPECT_EQ(ActiveChunks(arm), 0);
    EXPECT_EQ(ActiveRigs(arm), 0);
    // The rigs' objects still exist after the cut, so their colliders have to be disabled one by
    // one, and each must carry the body part tag.
    for (const BodyRig* rig : arm.RelatedBodyRigs) {
        EXPECT_FALSE(rig->GetGameObject().GetComponent<platform::Collider>()->Enabled())
            << rig->GetGameObject().Name();
        EXPECT_TRUE(rig->GetGameObject().CompareTag(TAGS::BODYPART));
    }
    EXPECT_TRUE(arm.GetGameObject().ActiveSelf()) << "the part's own object stays on";
    ASSERT_EQ(CountObjectsNamed(f.engine.MainScene(), DollBuilder::DESTROY_EFFECT), 1);
    for (const platform::GameObject* root : f.engine.MainScene().Roots()) {
        // Other root objects are skipped; the count of 1 asserted above makes sure that the
        // distance is checked once and not passed over in silence.
        if (root->Name() != DollBuilder::DESTROY_EFFECT) continue;
        EXPECT_LT(platform::Vector3::Distance(root->GetTransform().Position(), base), 1e-4f);
    }
    // The shoulder rig is a root rig: its cut wires show instead of its joint cap.
    const BodyRig& shoulder = *arm.RelatedBodyRigs.front();
    ASSERT_EQ(shoulder.Cables.size(), 2u);
    EXPECT_TRUE(shoulder.Cables[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(shoulder.Cables[1]->GetGameObject().ActiveSelf());
}

TEST(BodyPartTest, RepairsBringBackOnePiecePerCountOrAMainPartAtOnce) {
    // The repairs member is the number of calls, each made with a count of 1. onTheDoll tells
    // whether the part as a whole counts as present again, which takes all of its chunks.
    struct Case {
        BodyParts part;
        int repairs;
        int chunksBack;
        bool onTheDoll;
    };
    // An arm returns one chunk per call, so it is complete only after the third, and two calls
    // leave a leg unfinished. The head has both of its chunks back after a single call.
    const Case cases[] = {
        {BodyParts::RightArm, 1, 1, false}, {BodyParts::RightArm, 2, 2, false},
        {BodyParts::RightArm, 3, 3, true},  {BodyParts::LeftLeg, 2, 2, false},
        {BodyParts::Head, 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platform::EnumName(c.part)) + " x" + std::to_string(c.repairs));
        DollFixture f;
        BodyPart& part = f.Part(c.part);
        part.DeactivatePart(BodyPartArea::Main);
        for (int i = 0; i < c.repairs; ++i) part.RepairBodyPartChunks(1);
        EXPECT_EQ(ActiveChunks(part), c.chunksBack);
        // The rig count follows the chunk count but stops at the number of rigs the part has.
        EXPECT_EQ(ActiveRigs(part), std::min(c.chunksBack, static_cast<int>(part.RelatedBodyRigs.size())));
        EXPECT_EQ(part.isActive, c.onTheDoll);
        EXPECT_EQ(part.HasAnyDeactivatedPart(), !c.onTheDoll);
    }
}

TEST(BodyPartTest, ARepairedChunkComesBackBare) {
    DollFixture f;
    f.player->SetDress(ClothType::TShirtBlue);
    f.player->SetSkin(SkinTone::Dark);
    f.player->SetDirt();
    BodyPart& arm = f.Part(BodyParts::LeftArm);
    BodyPartChunk& shoulder = *arm.BodyPartChunks.front();
    // Makes sure the shirt was really on; otherwise the check for Default further down would prove
    // nothing.
    ASSERT_EQ(shoulder.ActivatedDressChunk, ClothType::TShirtBlue);
    arm.DeactivatePart(BodyPartArea::Shoulder);
    // Repair begins with the front chunk, so a single call is enough to bring the shoulder back.
    arm.RepairBodyPartChunks(1);
    ASSERT_TRUE(shoulder.isActive);
    EXPECT_EQ(shoulder.ActivatedDressChunk, ClothType::Default);
    EXPECT_EQ(shoulder.SkinTone, SkinTone::Default);
    EXPECT_EQ(shoulder.DirtType, DirtType::Clean);
    EXPECT_FALSE(shoulder.Dirt->GetGameObject().ActiveSelf());
    for (const ClothPart* cloth : shoulder.ClothParts) EXPECT_FALSE(cloth->GetGameObject().ActiveSelf());
    // The tone recorded on the chunk is not enough: the renderer must also be showing the texture
    // of the default tone.
    const auto* palette = DollPalette::Of(shoulder);
    EXPECT_EQ(shoulder.GetSkinnedMeshRenderer()->GetMaterial().BaseMap(),
              palette->GetSkinToneTexture(SkinTone::Default));
}

TEST(BodyPartTest, DirtStepsUpTenAtATimeThenWrapsToCleanWithTheOverlayKept) {
    DollFixture f;
    BodyPartChunk& chunk = *f.Part(BodyParts::LeftLeg).BodyPartChunks.front();
    // Without an argument, SetDirt moves to the next level and the overlay's weight rises by 10,
    // from 10 at Level1 to 40 at MAX. The fifth call wraps to Clean with weight 0, but the overlay
    // object stays on.
    const struct {
        DirtType type;
        float weight;
    } steps[] = {{DirtType::Level1, 10},
                 {DirtType::Level2, 20},
                 {DirtType::Level3, 30},
                 {DirtType::MAX, 40},
                 {DirtType::Clean, 0}};
    for (const auto& step : steps) {
        chunk.SetDirt();
        EXPECT_EQ(chunk.DirtType, step.type);
        EXPECT_FLOAT_EQ(chunk.Dirt->GetBlendShapeWeight(0), step.weight);
        EXPECT_TRUE(chunk.Dirt->GetGameObject().ActiveSelf());
    }
    // With an argument the level is set directly, without passing through those between. Clean set
    // this way also hides the overlay, unlike the wrap above.
    chunk.SetDirt(DirtType::Level2);
    EXPECT_FLOAT_EQ(chunk.Dirt->GetBlendShapeWeight(0), 20);
    chunk.SetDirt(DirtType::Clean);
    EXPECT_FALSE(chunk.Dirt->GetGameObject().ActiveSelf()) << "setting Clean cleans";
}

TEST(BodyPartTest, AHiddenChunkIgnoresGarmentsTonesAndDirtButStillCleans) {
    DollFixture f;
    BodyPartChunk& chunk = *f.Part(BodyParts::Pelvis).BodyPartChunks[1];
    // Gives the chunk Level1 before it is hidden. The Clean expected below therefore shows that
    // hiding resets the level and that the two later SetDirt calls are ignored.
    chunk.SetDirt();
    chunk.Deactivate();
    chunk.Dirt->GetGameObject().SetActive(true);  // shown, to see Clean hide it
    chunk.SetDress(ClothType::RedDress);
    chunk.SetSkinTone(SkinTone::Mid);
    chunk.SetDirt();
    chunk.SetDirt(DirtType::Level3);
    EXPECT_EQ(chunk.ActivatedDressChunk, ClothType::Default);
    EXPECT_EQ(chunk.SkinTone, SkinTone::Default);
    EXPECT_EQ(chunk.DirtType, DirtType::Clean);
    chunk.Clean();
    EXPECT_FALSE(chunk.Dirt->GetGameObject().ActiveSelf());
}

TEST(BodyPartTest, GarmentsAddUpOnAChunkAndTheLastOneIsRemembered) {
    DollFixture f;
    BodyPartChunk& hips = *f.Part(BodyParts::Pelvis).BodyPartChunks[0];
    // The second garment does not take off the first; both must be showing at the end.
    hips.SetDress(ClothType::SkirtRed);
    hips.SetDress(ClothType::Panths);
    hips.SetDress(ClothType::Heeled);  // no such garment over the hips: nothing changes
    // Only a garment the chunk really has is remembered, so the request for Heeled leaves Panths
    // in place.
    EXPECT_EQ(hips.ActivatedDressChunk, ClothType::Panths);
    int shown = 0;
    for (const ClothPart* cloth : hips.ClothParts)
        if (cloth->GetGameObject().ActiveSelf()) {
            ++shown;
            // The type is checked along with the count, so that two wrong garments would not pass.
            EXPECT_TRUE(cloth->ClothType == ClothType::SkirtRed || cloth->ClothType == ClothType::Panths);
        }
    EXPECT_EQ(shown, 2);
}

TEST(BodyPartTest, BreastsGrowOnTheChestChunkAndItsGarmentsOverPointSevenSeconds) {
    DollFixture f;
    BodyPart& pelvis = f.Part(BodyParts::Pelvis);
    BodyPartChunk& chest = *pelvis.BodyPartChunks[1];
    // This area belongs to the pelvis part's second chunk. Medium has the value 20, which becomes
    // the target weight: BlendShapeValue takes it at once, while the mesh follows over time.
    pelvis.IncreaseSizeOfBodyPart(SizableArea::Breasts, BodyPartSize::Medium);
    EXPECT_FLOAT_EQ(chest.BlendShapeValue, 20);
    // Half of the 0.7 seconds. The limits of 1 and 19 are wide, so the check needs only that the
    // weight is on its way, whatever curve it follows.
    f.Run(0.35);
    const float halfway = chest.GetSkinnedMeshRenderer()->GetBlendShapeWeight(0);
    EXPECT_GT(halfway, 1.0f);
    EXPECT_LT(halfway, 19.0f);
    // Brings the total to 0.75 seconds, just past the end of the animation.
    f.Run(0.4);
    EXPECT_NEAR(chest.GetSkinnedMeshRenderer()->GetBlendShapeWeight(0), 20.0f, 1e-3f);
    // An empty garment list would let the loop below pass without checking anything.
    ASSERT_FALSE(chest.ClothParts.empty());
    for (const ClothPart* cloth : chest.ClothParts)
        EXPECT_NEAR(
            cloth->GetGameObject().GetComponent<platform::SkinnedMeshRenderer>()->GetBlendShapeWeight(0),
            20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(pelvis.BodyPartChunks[0]->BlendShapeValue, 0) << "the hips are not touched";
}

TEST(BodyPartTest, AChunkWithoutBlendShapesRecordsItsSizeAndAnimatesNothing) {
    DollFixture f;
    platform::GameObject& object = f.engine.MainScene().CreateObject("PlainChunk");
    object.AddComponent<platform::SkinnedMeshRenderer>(platform::MeshFactory::Sphere());
    auto& chunk = object.AddComponent<BodyPartChunk>();
    platform::GameObject& garment = f.engine.MainScene().CreateObject("Garment", &object.GetTransform());
    auto& garmentMesh = garment.AddComponent<platform::SkinnedMeshRenderer>(platform::MeshFactory::Sphere());
    // Only the garment gets a blend shape, with one offset for each vertex. It could be animated,
    // so its weight staying at 0 shows that the chunk's own missing shape stops the garments too.
    garmentMesh.SharedMesh()->AddBlendShape(
        "Size", std::vector<platform::Vector3>(
                    static_cast<std::size_t>(garmentMesh.SharedMesh()->VertexCount()), {0, 0.1f, 0}));
    chunk.ClothParts.push_back(&garment.AddComponent<ClothPart>());
    // The count before the call is the baseline, since the doll may have animations of its own
    // running.
    const std::size_t tweens = f.engine.Tweens().ActiveCount();
    chunk.BlendPartTo(40);
    EXPECT_FLOAT_EQ(chunk.BlendShapeValue, 40);
    EXPECT_EQ(f.engine.Tweens().ActiveCount(), tweens);
    // One second is longer than the 0.7 a size change takes, so an animation started late would
    // show here.
    f.Run(1.0);
    EXPECT_FLOAT_EQ(garmentMesh.GetBlendShapeWeight(0), 0);
}
