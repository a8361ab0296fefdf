// The doll's builder.
//
// Index: 1. the kit (meshes and materials made once)  2. rigs, chunks and garments  3. the head
//        4. the doll  5. effects and templates
#include "content/DollBuilder.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "content/DollGaugeBuilder.h"
#include "content/DollMeshes.h"
#include "content/GarmentMeshes.h"
#include "content/HairMeshes.h"
#include "core/Tags.h"
#include "doll/Body.h"
#include "doll/BodyPart.h"
#include "doll/BodyPartChunk.h"
#include "doll/BodyRig.h"
#include "doll/Cable.h"
#include "doll/ClothPart.h"
#include "doll/DollPalette.h"
#include "doll/DollPoser.h"
#include "doll/Player.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextureFactory.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/storage/RegularFile.h"
#include "platform/util/DebugLog.h"
#include "platform/util/EnumTraits.h"

using namespace platform;

// ---------------------------------------------------------------- 1. the kit

struct DollKit {
    // A copy, because the registered template goes on building dolls from the kit after the
    // caller's layout is gone. The meshes and materials here are shared by the dolls built from
    // the kit, so a change made to one of them directly shows on each of those dolls.
    DollLayout Layout;
    // Indexed by DollBone value, like Dirt and the outer index of Garments.
    std::array<std::shared_ptr<Mesh>, DollPose::BONE_COUNT> Chunks;
    std::array<std::shared_ptr<Mesh>, DollPose::BONE_COUNT> Dirt;
    // By bone, then by ClothType value. An entry is null where the garment doesn't cover that
    // bone, and AddChunk then makes no object for it.
    std::array<std::array<std::shared_ptr<Mesh>, DollLayout::GARMENT_COUNT>, DollPose::BONE_COUNT> Garments;
    std::shared_ptr<Mesh> Face, FaceFeatures, Guitar, Saxophone, Mop, Microphone;
    std::vector<std::shared_ptr<Mesh>> Hairs;  // by HairType value
    std::shared_ptr<Material> Skin, DirtMaterial, Hair, Cap, OutfitTop, OutfitBottom, OutfitShoes,
        PaintedHair, Soles;
    // Each list holds one material per sub-mesh, in the order of the mesh's sub-meshes. Reordering
    // a list repaints the wrong pieces.
    std::vector<std::shared_ptr<Material>> FeatureMaterials, WireMaterials, GuitarMaterials, SaxMaterials,
        MopMaterials, MicrophoneMaterials;
    // Indexed by ClothType value, as is the inner index of Garments.
    std::array<std::shared_ptr<Material>, DollLayout::GARMENT_COUNT> GarmentMaterials;
    std::vector<std::shared_ptr<Texture>> SkinTones;
};

namespace {

std::shared_ptr<Material> Paint(const std::string& name, const Color& colour, float smoothness = 0.25f) {
    auto material = std::make_shared<Material>(name, colour);
    material->SetFloat(Material::SMOOTHNESS, smoothness);
    return material;
}

// Garments with a little pattern, so they read as cloth: stripes, dots or plain.
std::shared_ptr<Texture> GarmentPattern(ClothType cloth, const Color& colour) {
    // Moves each channel 35 % of the way to white: 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48, and 1
    // stays 1, so the result can't pass white.
    const Color lighter{colour.r + (1 - colour.r) * 0.35f, colour.g + (1 - colour.g) * 0.35f,
                        colour.b + (1 - colour.b) * 0.35f, 1};
    switch (cloth) {
        case ClothType::TShirtBlue:
        case ClothType::TShirtGreen:
            return TextureFactory::Stripes(colour, lighter, 6, false, 64);
        case ClothType::SkirtPink:
        case ClothType::PinkDress:
            return TextureFactory::Dots(colour, lighter, 6, 0.25f, 64);
        default:
            // Null stands for a plain garment; MakeKit then sets the colour on the material
            // instead of a texture.
            return nullptr;
    }
}

}  // namespace

// Does the costly work, meshes and textures, once for a layout. Build then only makes objects that
// point to the results, and the kit is handed out as const so that building a doll can't alter it.
std::shared_ptr<const DollKit> DollBuilder::MakeKit(const DollLayout& layout) {
    auto kit = std::make_shared<DollKit>();
    kit->Layout = layout;
    for (int i = 0; i < DollPose::BONE_COUNT; ++i) {
        const auto bone = static_cast<DollBone>(i);
        kit->Chunks[static_cast<std::size_t>(i)] = DollMeshes::Chunk(layout, bone);
        // Made from the bone's own chunk mesh, so that mesh has to be in its place first.
        kit->Dirt[static_cast<std::size_t>(i)] =
            DollMeshes::Dirt(*kit->Chunks[static_cast<std::size_t>(i)], 17u + static_cast<unsigned>(i));
        for (int c = 0; c < DollLayout::GARMENT_COUNT; ++c)
            kit->Garments[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] =
                GarmentMeshes::Garment(layout, bone, static_cast<ClothType>(c));
    }
    kit->Face = DollMeshes::Face(layout);
    kit->FaceFeatures = DollMeshes::FaceFeatures(layout);
    // The index in this list is the HairType value, and AddHairs relies on that to name the
    // styles.
    for (int h = 0; h < static_cast<int>(HairType::MAX); ++h)
        kit->Hairs.push_back(HairMeshes::Hair(layout, static_cast<HairType>(h)));
    kit->Guitar = DollMeshes::Guitar();
    kit->Saxophone = DollMeshes::Saxophone();
    kit->Mop = DollMeshes::Mop();
    kit->Microphone = DollMeshes::Microphone();

    // One texture per tone, in the layout's order, so a SkinTone value can serve as the index.
    // DollBuilder::Build hands the same list to the doll's palette.
    for (const Color& tone : layout.SkinTones)
        kit->SkinTones.push_back(TextureFactory::Noise(tone, 0.025f, 5, 4, 32));
    // White, so the texture alone gives the tone and another tone needs only another texture.
    kit->Skin = Paint("DollSkin", Color::White(), 0.18f);
    kit->Skin->SetTexture(Material::BASE_MAP, kit->SkinTones[static_cast<std::size_t>(SkinTone::Default)]);
    kit->DirtMaterial = Paint("DollDirt", layout.Dirt, 0.05f);
    kit->DirtMaterial->SetTexture(Material::BASE_MAP, TextureFactory::Noise(Color::White(), 0.25f, 9, 6, 32));
    // The reverse of the skin: the texture is nearly white and the colour does the tinting, so one
    // strand texture serves every shade. Black is just the starting shade.
    kit->Hair = Paint("DollHair", layout.HairShades[static_cast<std::size_t>(HairColors::Black)], 0.45f);
    // Fine strands round the head and down the lengths; the hair colour tints them.
    kit->Hair->SetTexture(
        Material::BASE_MAP,
        TextureFactory::Stripes(Color::White(), Color{0.78f, 0.76f, 0.78f, 1}, 18, true, 64));
    // A little darker than the skin, and red is lowered less than green and blue, which keeps it
    // warm. It is based on tone 3 whichever tone a doll wears, so the layout needs at least four
    // tones.
    kit->Cap = Paint(
        "DollJoint",
        Color{layout.SkinTones[3].r * 0.93f, layout.SkinTones[3].g * 0.9f, layout.SkinTones[3].b * 0.9f, 1},
        0.5f);
    kit->OutfitTop = Paint("OutfitTop", layout.OutfitTop, 0.3f);
    // White, since the noise texture already holds the outfit's colour.
    kit->OutfitBottom = Paint("OutfitBottom", Color::White(), 0.15f);
    kit->OutfitBottom->SetTexture(Material::BASE_MAP,
                                  TextureFactory::Noise(layout.OutfitBottom, 0.06f, 3, 8, 32));
    kit->OutfitShoes = Paint("OutfitShoes", layout.OutfitShoes, 0.5f);
    // Every shoe's sole and heel: a dark rim under the foot that shows the shoe's shape from the side.
    kit->Soles = Paint("ShoeSoles", Color::FromBytes(70, 52, 62), 0.1f);
    // Moulded, painted hair: glossy, with the same fine strands as the styles.
    kit->PaintedHair = Paint("PaintedHair", Color::White(), 0.5f);
    // Here the colour is in the texture and the base stays white, so the shades that tint the hair
    // styles don't apply to it.
    kit->PaintedHair->SetTexture(
        Material::BASE_MAP,
        TextureFactory::Stripes(
            layout.PaintedHair,
            Color{layout.PaintedHair.r * 0.8f, layout.PaintedHair.g * 0.8f, layout.PaintedHair.b * 0.8f, 1},
            18, true, 64));
    kit->FeatureMaterials = {Paint("DollEyes", layout.Eyes, 0.7f),
                             Paint("DollEyeShine", Color::White(), 0.2f),
                             Paint("DollLips", layout.Lips, 0.6f), Paint("DollCheeks", layout.Cheeks, 0.1f),
                             Paint("DollBrows", layout.Brows, 0.1f)};
    // Entry 1 is the eye shine, so this index depends on the order of the list above. Unlit, the
    // highlight stays bright when her face is in shade.
    kit->FeatureMaterials[1]->SetFloat(Material::UNLIT, 1.0f);
    kit->WireMaterials = {Paint("SocketDark", Color::FromBytes(60, 50, 58)),
                          Paint("WireRed", Color::FromBytes(230, 60, 60)),
                          Paint("WireBlue", Color::FromBytes(60, 120, 230)),
                          Paint("WireYellow", Color::FromBytes(250, 210, 60))};
    kit->GuitarMaterials = {Paint("GuitarBody", Color::FromBytes(236, 84, 120), 0.6f),
                            Paint("GuitarNeck", Color::FromBytes(130, 82, 50)),
                            Paint("GuitarStrings", Color::FromBytes(250, 244, 236))};
    kit->SaxMaterials = {Paint("SaxBrass", Color::FromBytes(240, 190, 70), 0.8f),
                         Paint("SaxKeys", Color::FromBytes(250, 240, 210), 0.8f)};
    kit->MopMaterials = {Paint("MopStick", Color::FromBytes(120, 200, 230)),
                         Paint("MopHead", Color::FromBytes(245, 240, 230), 0.05f)};
    kit->MicrophoneMaterials = {Paint("MicHandle", Color::FromBytes(40, 36, 46), 0.6f),
                                Paint("MicGrille", Color::FromBytes(214, 216, 224), 0.85f),
                                Paint("MicRing", Color::FromBytes(236, 84, 150), 0.7f)};
    for (int c = 0; c < DollLayout::GARMENT_COUNT; ++c) {
        const auto cloth = static_cast<ClothType>(c);
        const Color& colour = layout.Garments[static_cast<std::size_t>(c)];
        auto& material = kit->GarmentMaterials[static_cast<std::size_t>(c)];
        const bool shiny =
            cloth == ClothType::BustierBlack || cloth == ClothType::Boots1 || cloth == ClothType::Heeled;
        // Starts white; a plain garment gets its colour below.
        material =
            Paint(std::string("Garment") + std::string(EnumName(cloth)), Color::White(), shiny ? 0.8f : 0.2f);
        auto pattern = GarmentPattern(cloth, colour);
        if (pattern) {
            // The pattern already holds the garment's colour. Tinting it as well would multiply
            // the colour by itself and darken it: a channel of 0.5 would show as 0.25.
            material->SetTexture(Material::BASE_MAP, pattern);
        } else {
            material->SetColor(Material::BASE_COLOR, colour);
        }
    }
    return kit;
}

// ---------------------------------------------------------------- 2. rigs, chunks and garments

namespace {

// A cylinder's volume, used only to compare limbs with each other. The length counts as at least
// the radius, so a stubby bone isn't rated as a thin slice: radius 0.1 and length 0.05 are
// reckoned as 0.1 long.
float BoneVolume(const DollBoneLayout& b) {
    return 3.1416f * b.Radius * b.Radius * std::max(b.Length, b.Radius);
}

// The trunk carries most of the weight and the limbs little, so a swinging limb hardly turns the
// body it hangs from: hips 40 %, chest 20 %, head 10 %, the limbs share the rest by volume.
float MassShare(const DollLayout& layout, DollBone bone) {
    if (bone == DollBone::Hips) return 0.4f;
    if (bone == DollBone::Chest) return 0.2f;
    if (bone == DollBone::Head) return 0.1f;
    float limbs = 0.0f;
    for (const DollBoneLayout& b : layout.Bones)
        if (b.Bone != DollBone::Hips && b.Bone != DollBone::Chest && b.Bone != DollBone::Head)
            limbs += BoneVolume(b);
    // The limbs together get 0.3, which with 0.4, 0.2 and 0.1 makes up the whole mass. A limb with
    // 2 of the limbs' 20 units of volume gets 0.3 * 2 / 20 = 0.03. The small floor prevents a
    // division by zero if the limbs have no size.
    return 0.3f * BoneVolume(layout.Bone(bone)) / std::max(limbs, 1e-6f);
}

// Fits a simple shape to the bone in the rig's own frame, whose origin is the joint. The chest and
// head extend upwards from there and the limbs downwards, hence the signs of the centres.
void AddCollider(GameObject& rig, const DollBoneLayout& b) {
    switch (b.Area) {
        case BodyPartArea::Main:
            // The head and the hips share the area Main, so the part has to tell them apart.
            if (b.Part == BodyParts::Head) {
                auto& sphere = rig.AddComponent<SphereCollider>();
                sphere.SetRadius(b.Radius);
                sphere.SetCenter({0, b.Length * 0.55f, 0});
            } else {
                auto& capsule = rig.AddComponent<CapsuleCollider>();
                // The hips' capsule lies on its side, so the bone's length sets its thickness and
                // the bone's radius its width.
                capsule.SetDirection(CapsuleCollider::Axis::X);
                capsule.SetRadius(b.Length * 0.45f);
                capsule.SetHeight(b.Radius * 1.8f);
            }
            return;
        case BodyPartArea::Chest: {
            auto& capsule = rig.AddComponent<CapsuleCollider>();
            // Slimmer than the chest's own radius, and centred half a length up, so that its lower
            // end is at the joint.
            capsule.SetRadius(b.Radius * 0.72f);
            capsule.SetHeight(b.Length);
            capsule.SetCenter({0, b.Length * 0.5f, 0});
            return;
        }
        case BodyPartArea::Foot: {
            auto& capsule = rig.AddComponent<CapsuleCollider>();
            capsule.SetDirection(CapsuleCollider::Axis::Z);
            capsule.SetRadius(b.Length * 0.45f);
            capsule.SetHeight(b.Radius * 4.0f);
            // Shifted forward so that it covers the toes more than the heel: at a height of 4
            // radii it reaches 1.2 radii behind the ankle and 2.8 in front of it.
            capsule.SetCenter({0, -b.Length * 0.6f, b.Radius * 0.8f});
            return;
        }
        case BodyPartArea::Hand: {
            auto& sphere = rig.AddComponent<SphereCollider>();
            // The larger of the two measures, so the sphere covers a long narrow hand as well as a
            // short wide one.
            sphere.SetRadius(std::max(b.Radius, b.Length * 0.5f));
            sphere.SetCenter({0, -b.Length * 0.5f, 0});
            return;
        }
        default: {
            auto& capsule = rig.AddComponent<CapsuleCollider>();
            capsule.SetRadius(b.Radius);
            // Half a radius longer than the bone at each end. With length 0.3 and radius 0.05 the
            // capsule runs from 0.025 above the joint to 0.325 below it, so neighbouring limbs
            // leave no gap where they meet.
            capsule.SetHeight(b.Length + b.Radius);
            capsule.SetCenter({0, -b.Length * 0.5f, 0});
            return;
        }
    }
}

// Ties a rig to the body of its parent bone. The limits are in degrees and decide how far a loose
// part can bend once physics moves it.
void AddJoint(GameObject& rig, const DollBoneLayout& b, Rigidbody& parentBody) {
    auto& joint = rig.AddComponent<CharacterJoint>();
    joint.SetConnectedBody(&parentBody);
    const bool upwards = b.Area == BodyPartArea::Chest || b.Part == BodyParts::Head;
    // The twist axis runs along the bone and away from the joint, so the twist limits concern
    // turning the bone about its own length. Pointed the other way, the axis would no longer
    // follow the bone.
    joint.SetAxis({0, upwards ? 1.0f : -1.0f, 0});
    joint.SetSecondaryAxis({1, 0, 0});
    switch (b.Area) {
        case BodyPartArea::Shoulder:
            joint.SetTwistLimits(-30, 30);
            joint.SetSwingLimits(85, 60);
            break;
        case BodyPartArea::Forearm:
            joint.SetTwistLimits(-20, 20);
            joint.SetSwingLimits(85, 25);
            break;
        case BodyPartArea::UpperLeg:
            joint.SetTwistLimits(-15, 15);
            joint.SetSwingLimits(80, 30);
            break;
        // Wide in one swing direction and narrow in the other, so the shin folds like a hinge and
        // hardly moves sideways.
        case BodyPartArea::Leg:
            joint.SetTwistLimits(-10, 10);
            joint.SetSwingLimits(85, 10);
            break;
        case BodyPartArea::Chest:
            joint.SetTwistLimits(-20, 20);
            joint.SetSwingLimits(30, 20);
            break;
        case BodyPartArea::Main:  // the head
            joint.SetTwistLimits(-40, 40);
            joint.SetSwingLimits(35, 25);
            break;
        // Takes the areas not named above, among them hands and feet: small, stiff movements.
        default:
            joint.SetTwistLimits(-15, 15);
            joint.SetSwingLimits(35, 15);
            break;
    }
}

// The cables of a root rig: the joint cap shown while the part is on, the wires once it is cut.
// Made cap first, so the rig's reversed gathering puts the wires at entry 0.
void AddCables(Scene& scene, GameObject& rig, const DollBoneLayout& b, const DollKit& kit) {
    // The head is the part whose joint is at its lower end, so its wires are made the other way up
    // and its radii follow the neck instead of the skull.
    const bool up = b.Part == BodyParts::Head;
    // The live cap sits inside the rounded top of the limb (or the neck), so no ball shows where
    // the parts meet; the wires of a cut part keep the socket's width.
    // The shoulder's dome is low and leans in to the neck: its cap is smaller still.
    const float capRadius = up ? b.Radius * 0.24f : b.Area == BodyPartArea::Shoulder ? b.Radius * 0.45f : b.Radius * 0.8f;
    // For a limb of radius 0.05 the wires are 0.051 wide, just over the limb, while the cap is
    // 0.04, or 0.0225 at a shoulder, and stays inside it.
    const float radius = up ? b.Radius * 0.3f : b.Radius * 1.02f;
    GameObject& cap = scene.CreateObject("JointCap", &rig.GetTransform());
    cap.AddComponent<MeshRenderer>(DollMeshes::JointCap(capRadius), kit.Cap);
    cap.AddComponent<Cable>();
    GameObject& wires = scene.CreateObject("CutWires", &rig.GetTransform());
    auto& renderer = wires.AddComponent<MeshRenderer>(DollMeshes::CutWires(radius, up));
    renderer.SetSharedMaterials(kit.WireMaterials);
    wires.AddComponent<Cable>();
    // The cap starts visible and the wires hidden; cutting the part is what swaps them.
    wires.SetActive(false);
}

// Picks the material for a chunk's second sub-mesh. The head is tested first and by part, because
// its area is the same as the hips' and it would otherwise be painted as the outfit's lower half.
const std::shared_ptr<Material>& OutfitOf(const DollBoneLayout& b, const DollKit& kit) {
    if (b.Part == BodyParts::Head) return kit.PaintedHair;
    if (b.Area == BodyPartArea::Chest) return kit.OutfitTop;
    if (b.Area == BodyPartArea::Foot) return kit.OutfitShoes;
    return kit.OutfitBottom;
}

// Adds the visible piece of one bone under its rig, together with each garment that can cover it
// and its dirt. Garments and dirt are made now and hidden, so dressing or soiling a doll later
// only switches objects on.
BodyPartChunk& AddChunk(Scene& scene, GameObject& rig, DollBone bone, const DollKit& kit) {
    const auto i = static_cast<std::size_t>(bone);
    const DollBoneLayout& b = kit.Layout.Bone(bone);
    GameObject& object = scene.CreateObject(b.Name, &rig.GetTransform());
    auto& skin = object.AddComponent<SkinnedMeshRenderer>(kit.Chunks[i], kit.Skin);
    // Her ground shadow goes on the track: a thigh's would lie as a dark disc across the top of
    // the shin below it (and an upper arm's across the forearm), a seam at knee and elbow.
    skin.ReceiveShadows = false;
    // The larger count has to be tested first: a mesh with a sole has an outfit sub-mesh too and
    // would pass the second test, leaving the sole without a material.
    if (kit.Chunks[i]->SubMeshCount() > DollMeshes::SOLE_SUB_MESH)
        skin.SetSharedMaterials({kit.Skin, OutfitOf(b, kit), kit.Soles});
    else if (kit.Chunks[i]->SubMeshCount() > DollMeshes::OUTFIT_SUB_MESH)
        skin.SetSharedMaterials({kit.Skin, OutfitOf(b, kit)});
    auto& chunk = object.AddComponent<BodyPartChunk>();
    chunk.BodyPartArea = b.Area;
    for (int c = 0; c < DollLayout::GARMENT_COUNT; ++c) {
        const auto& mesh = kit.Garments[i][static_cast<std::size_t>(c)];
        if (!mesh) continue;
        const auto cloth = static_cast<ClothType>(c);
        GameObject& garment = scene.CreateObject(std::string(EnumName(cloth)), &object.GetTransform());
        auto& worn = garment.AddComponent<SkinnedMeshRenderer>(
            mesh, kit.GarmentMaterials[static_cast<std::size_t>(c)]);
        if (mesh->SubMeshCount() > GarmentMeshes::SOLE_SUB_MESH)
            worn.SetSharedMaterials({kit.GarmentMaterials[static_cast<std::size_t>(c)], kit.Soles});
        // The body underneath already casts nearly the same shadow.
        worn.ShadowCasting = false;
        worn.ReceiveShadows = false;
        garment.AddComponent<ClothPart>().ClothType = cloth;
        garment.SetActive(false);
        // Only garments that have a mesh for this bone are listed, so a position in the list is
        // not a ClothType value; read the type from the ClothPart.
        chunk.ClothParts.push_back(garment.GetComponent<ClothPart>());
    }
    GameObject& dirt = scene.CreateObject("Dirt", &object.GetTransform());
    auto& overlay = dirt.AddComponent<SkinnedMeshRenderer>(kit.Dirt[i], kit.DirtMaterial);
    overlay.ShadowCasting = false;
    overlay.ReceiveShadows = false;
    dirt.SetActive(false);
    // The chunk keeps the renderer, but it is the renderer's object that has been switched off.
    chunk.Dirt = &overlay;
    return chunk;
}

struct BuiltRig {
    GameObject* Object;
    Rigidbody* Body;
};

// Makes one bone's physical body. The array must already hold the body of the parent bone, so
// bones have to be built parents first.
BuiltRig AddRig(Scene& scene, GameObject& partObject, DollBone bone, const DollKit& kit,
                const std::array<Rigidbody*, DollPose::BONE_COUNT>& bodies) {
    const DollBoneLayout& b = kit.Layout.Bone(bone);
    GameObject& rig = scene.CreateObject(std::string(b.Name) + "Rig", &partObject.GetTransform());
    rig.SetTag(TAGS::BODYPART);
    // Rigs hang from their part's object and not from the parent bone's rig, so the joint is given
    // in the model's space. Moving one rig doesn't carry the next one along; the physics joints
    // and the poser do that.
    rig.GetTransform().SetLocalPosition(b.Joint);
    AddCollider(rig, b);
    auto& body = rig.AddComponent<Rigidbody>();
    // Very light bodies make joints unsteady, so small bones are raised to 0.05. The sum of the
    // masses can therefore come out a little above the layout's.
    body.SetMass(std::max(0.05f, kit.Layout.Mass * MassShare(kit.Layout, bone)));
    // Held by whatever sets its transform until other code releases it to physics.
    body.SetIsKinematic(true);
    body.SetDrag(bone == DollBone::Hips ? kit.Layout.PelvisDrag : kit.Layout.LimbDrag);
    body.SetAngularDrag(bone == DollBone::Hips ? 2.0f : 0.5f);
    // Limbs are carried by their joints and steered by the pose; only the hips feel gravity, so a
    // doll over the ground stands at its height and one off the track falls as a whole.
    body.SetUseGravity(bone == DollBone::Hips);
    auto& bodyRig = rig.AddComponent<BodyRig>();
    bodyRig.BodyPart = b.Part;
    bodyRig.BodyPartArea = b.Area;
    bodyRig.isRoot = b.Root;
    // The hips are the root and have no parent to hang from. For the others the parent's entry
    // must be filled by now, as the pointer is followed without a test.
    if (bone != DollBone::Hips) AddJoint(rig, b, *bodies[static_cast<std::size_t>(b.Parent)]);
    // Only the first rig of a part gets a cap and wires, since the part comes off at that joint.
    if (b.Root) AddCables(scene, rig, b, kit);
    return {&rig, &body};
}

// ---------------------------------------------------------------- 3. the head

void AddFace(Scene& scene, GameObject& headRig, BodyPart& head, const DollKit& kit) {
    // The face is a further chunk of the head without a bone of its own. DollBuilder::Build calls
    // this after the loop over the bones, so it comes after the head's own chunk in the list.
    // Neither Dirt nor ClothParts is filled in for it.
    GameObject& face = scene.CreateObject("Face", &headRig.GetTransform());
    face.AddComponent<SkinnedMeshRenderer>(kit.Face, kit.Skin).ShadowCasting = false;
    auto& chunk = face.AddComponent<BodyPartChunk>();
    chunk.BodyPartArea = BodyPartArea::Face;
    head.BodyPartChunks.push_back(&chunk);
    // A child of the face, so it hides and moves together with it. Its pieces follow the order of
    // the feature materials.
    GameObject& features = scene.CreateObject("FaceFeatures", &face.GetTransform());
    auto& renderer = features.AddComponent<MeshRenderer>(kit.FaceFeatures);
    renderer.SetSharedMaterials(kit.FeatureMaterials);
    renderer.ShadowCasting = false;
}

// Makes each style at once and hides it, so changing hair only switches objects. The place in the
// player's list is the HairType value; keep styles in that order and leave none out.
void AddHairs(Scene& scene, GameObject& headRig, Player& player, const DollKit& kit) {
    GameObject& hairs = scene.CreateObject("Hairs", &headRig.GetTransform());
    for (std::size_t h = 0; h < kit.Hairs.size(); ++h) {
        GameObject& hair =
            scene.CreateObject(std::string(EnumName(static_cast<HairType>(h))), &hairs.GetTransform());
        hair.AddComponent<MeshRenderer>(kit.Hairs[h], kit.Hair);
        hair.SetActive(false);
        player.Hairs.push_back(&hair);
    }
}

// The microphone in the right fist, in the hand's frame: the handle through the closed fingers,
// the grille rising past the thumb towards her lips when she sings.
constexpr Vector3 MICROPHONE_GRIP{0, -0.05f, 0.004f};
constexpr Vector3 MICROPHONE_TURN{0, 10, 98};

// Hangs a hidden prop on the given transform, placed and turned in that transform's frame. The
// materials need one entry per sub-mesh.
GameObject& AddProp(Scene& scene, Transform& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                    const std::vector<std::shared_ptr<Material>>& materials, const Vector3& at,
                    const Vector3& euler) {
    GameObject& prop = scene.CreateObject(name, &parent);
    prop.GetTransform().SetLocalPosition(at);
    prop.GetTransform().SetLocalEulerAngles(euler);
    prop.AddComponent<MeshRenderer>(mesh).SetSharedMaterials(materials);
    prop.SetActive(false);
    return prop;
}

// ---------------------------------------------------------------- 5. effects (used by the doll)

ParticleSystem& Sparkle(GameObject& object, const Color& colour) {
    auto& fx = object.AddComponent<ParticleSystem>();
    fx.Looping = false;
    // Started by the player through its list of sparks; otherwise it would go off as soon as the
    // doll is built.
    fx.PlayOnAwake = false;
    fx.Duration = 0.4f;
    fx.RateOverTime = 0;
    fx.BurstCount = 24;
    fx.StartLifetime = 0.6f;
    fx.StartSpeed = 2.2f;
    fx.SetStartSize(0.06f);
    fx.StartSizeVariation = 0.5f;
    fx.StartColor = colour;
    fx.Shape = ParticleShape::Sphere;
    fx.ShapeRadius = 0.25f;
    fx.EndSizeScale = 0.2f;
    // In world space the sparks stay where they were thrown while the doll moves on.
    fx.SimulationSpace = ParticleSpace::World;
    return fx;
}

void Bubbles(GameObject& object) {
    auto& fx = object.AddComponent<ParticleSystem>();
    // Unlike the sparks, this runs for as long as its object is active, so it is controlled by
    // switching the object on and off. At 40 a second and 1.2 seconds of life, about 48 bubbles
    // float at a time.
    fx.Looping = true;
    fx.PlayOnAwake = true;
    fx.Duration = 1.0f;
    fx.RateOverTime = 40;
    fx.StartLifetime = 1.2f;
    fx.StartSpeed = 0.8f;
    fx.SetStartSize(0.09f);
    fx.StartSizeVariation = 0.6f;
    fx.StartColor = Color{0.8f, 0.95f, 1.0f, 0.85f};
    fx.Shape = ParticleShape::Cone;
    fx.ConeAngle = 35;
    fx.ShapeRadius = 0.35f;
    fx.EndSizeScale = 1.4f;
    fx.SimulationSpace = ParticleSpace::World;
}

}  // namespace

// ---------------------------------------------------------------- 4. the doll

void DollBuilder::Build(GameObject& root, const DollKit& kit) {
    // Runs for each doll made from the template. The order matters: parts, then bones, which look
    // up their part and their parent's body, then the face, hair and props, which hang from
    // finished rigs and chunks.
    Scene& scene = root.GetScene();
    const DollLayout& layout = kit.Layout;
    root.SetTag(TAGS::PLAYER);
    auto& palette = root.AddComponent<DollPalette>();
    palette.SkinToneTextures = kit.SkinTones;
    palette.HairColors.assign(layout.HairShades.begin(), layout.HairShades.end());
    root.AddComponent<Body>();
    auto& player = root.AddComponent<Player>();
    player.SkinCount = layout.SkinCount;
    player.BodyPartDestroyParticleEffects = DESTROY_EFFECT;
    player.UIDollHP = &DollGaugeBuilder::Build(root);

    GameObject& model = scene.CreateObject("Model", &root.GetTransform());
    model.AddComponent<Animator>();
    auto& poser = model.AddComponent<DollPoser>();
    poser.Tuning = layout.Poser;
    // Replaces whatever the layout's tuning has for this value, so the standing height can't drift
    // from the bones: the doll stands as high as her hips' joint was laid out.
    poser.Tuning.StandHeight = layout.Bone(DollBone::Hips).Joint.y;
    player.CurrentPlayerModel = &model;

    // The three arrays are indexed by DollBone and are null until the loop below reaches the bone:
    // bodies for the joints, rigs for the face, hair and props, chunks for the microphone.
    std::array<Rigidbody*, DollPose::BONE_COUNT> bodies{};
    std::array<GameObject*, DollPose::BONE_COUNT> rigs{};
    std::array<GameObject*, DollPose::BONE_COUNT> chunks{};
    // Parts in the order of BodyParts; bones in the order of DollBone, so parents come first.
    std::array<BodyPart*, static_cast<int>(BodyParts::MAX)> parts{};
    // The parts are made before any bone, because each bone is put under the part it belongs to.
    // The player's list ends up in the order of the BodyParts values.
    for (int p = 0; p < static_cast<int>(BodyParts::MAX); ++p) {
        const auto which = static_cast<BodyParts>(p);
        GameObject& object = scene.CreateObject(std::string(EnumName(which)), &model.GetTransform());
        auto& part = object.AddComponent<BodyPart>();
        part.CurrentBodyPart = which;
        part.ID = layout.PartIds[static_cast<std::size_t>(p)];
        parts[static_cast<std::size_t>(p)] = &part;
        player.CurrentBodyParts.push_back(&part);
    }
    // Bones are made parents first across parts (the chest before the arms that hang from it).
    for (int i = 0; i < DollPose::BONE_COUNT; ++i) {
        const auto bone = static_cast<DollBone>(i);
        const DollBoneLayout& b = layout.Bone(bone);
        BodyPart& part = *parts[static_cast<std::size_t>(b.Part)];
        const BuiltRig rig = AddRig(scene, part.GetGameObject(), bone, kit, bodies);
        bodies[static_cast<std::size_t>(i)] = rig.Body;
        rigs[static_cast<std::size_t>(i)] = rig.Object;
        // Added in bone order, so within a part the rig nearest the trunk comes before those that
        // hang from it.
        part.RelatedBodyRigs.push_back(rig.Object->GetComponent<BodyRig>());
        BodyPartChunk& chunk = AddChunk(scene, *rig.Object, bone, kit);
        chunks[static_cast<std::size_t>(i)] = &chunk.GetGameObject();
        part.BodyPartChunks.push_back(&chunk);
        if (bone == DollBone::Hips) {
            // The hips have no parent, so the poser gets their position in the model itself.
            poser.SetHips(rig.Object->GetTransform(), b.Joint);
        } else {
            const DollBoneLayout& parent = layout.Bone(b.Parent);
            // The others are given as an offset from the parent's joint: a joint at height 1.4
            // whose parent is at 1.0 is passed as 0.4.
            poser.SetBone(bone, rig.Object->GetTransform(), b.Parent, b.Joint - parent.Joint);
        }
    }
    // Read only after the loop, as the entry is null until the head's rig has been made.
    GameObject& headRig = *rigs[static_cast<std::size_t>(DollBone::Head)];
    AddFace(scene, headRig, *parts[static_cast<std::size_t>(BodyParts::Head)], kit);
    AddHairs(scene, headRig, player, kit);
    player.Pelvis = &rigs[static_cast<std::size_t>(DollBone::Hips)]->GetTransform();

    Transform& chest = rigs[static_cast<std::size_t>(DollBone::Chest)]->GetTransform();
    Transform& rightHand = rigs[static_cast<std::size_t>(DollBone::RightHand)]->GetTransform();
    // The guitar and the saxophone hang from the chest, so they follow the trunk and not the hands
    // that play them; the mop hangs from the right hand's rig.
    player.Guitar =
        &AddProp(scene, chest, "Guitar", kit.Guitar, kit.GuitarMaterials, {0.04f, -0.13f, 0.17f}, {0, 0, 58});
    player.Saxophone = &AddProp(scene, chest, "Saxophone", kit.Saxophone, kit.SaxMaterials,
                                {0.0f, 0.111f, 0.272f}, {-14, 0, 0});
    player.Mop = &AddProp(scene, rightHand, "Mop", kit.Mop, kit.MopMaterials, {0, -0.15f, 0}, {0, 0, 0});
    // The microphone belongs to the singing pose (the poser shows it) and sits in the hand itself,
    // so a doll who has lost that hand sings without it.
    Transform& rightFist = chunks[static_cast<std::size_t>(DollBone::RightHand)]->GetTransform();
    poser.SetMicrophone(AddProp(scene, rightFist, "Microphone", kit.Microphone, kit.MicrophoneMaterials,
                                MICROPHONE_GRIP, MICROPHONE_TURN));

    GameObject& bubbles = scene.CreateObject("PoolBubbles", &root.GetTransform());
    bubbles.GetTransform().SetLocalPosition({0, 0.1f, 0});
    Bubbles(bubbles);
    // The bubbles would play at once, so the object is switched off here until the player needs
    // it.
    bubbles.SetActive(false);
    player.PoolParticle = &bubbles;
    const Color sparkColours[] = {Color::FromBytes(255, 230, 120), Color::FromBytes(255, 150, 210),
                                  Color::FromBytes(150, 230, 255)};
    for (int s = 0; s < 3; ++s) {
        // The sparks hang from the root and not from a bone, so a part that comes off doesn't take
        // them along.
        GameObject& spark = scene.CreateObject("Spark" + std::to_string(s), &root.GetTransform());
        spark.GetTransform().SetLocalPosition({0, 1.2f, 0});
        player.SparkParticles.push_back(&Sparkle(spark, sparkColours[s]));
    }
}

// ---------------------------------------------------------------- 5. templates

namespace {

// Used in two ways: as a template of its own and as the smoke inside the destroy effect. Each puff
// swells from about 0.22 to 0.22 * 2.2 = 0.48 as it ages.
void BuildSmoke(GameObject& root) {
    auto& fx = root.AddComponent<ParticleSystem>();
    fx.Looping = false;
    fx.Duration = 0.3f;
    fx.RateOverTime = 0;
    fx.BurstCount = 14;
    fx.StartLifetime = 0.9f;
    fx.StartSpeed = 0.9f;
    fx.SetStartSize(0.22f);
    fx.StartSizeVariation = 0.5f;
    fx.StartColor = Color{0.85f, 0.85f, 0.9f, 0.8f};
    fx.Shape = ParticleShape::Sphere;
    fx.ShapeRadius = 0.12f;
    fx.EndSizeScale = 2.2f;
    fx.SimulationSpace = ParticleSpace::World;
    // The effect clears itself away, so the code that spawns it doesn't have to keep track of it.
    fx.DestroyWhenFinished = true;
}

void BuildDestroy(GameObject& root) {
    auto& sparks = root.AddComponent<ParticleSystem>();
    sparks.Looping = false;
    sparks.Duration = 0.2f;
    sparks.RateOverTime = 0;
    sparks.BurstCount = 30;
    sparks.StartLifetime = 0.7f;
    sparks.StartSpeed = 3.5f;
    sparks.SetStartSize(0.05f);
    sparks.StartSizeVariation = 0.5f;
    sparks.StartColor = Color::FromBytes(255, 190, 70);
    sparks.Shape = ParticleShape::Sphere;
    sparks.ShapeRadius = 0.05f;
    // Full gravity on spinning cubes makes them fall like bits of debris, while the smoke, with no
    // gravity set, hangs in the air.
    sparks.GravityModifier = 1.0f;
    sparks.RenderMode = ParticleRenderMode::Cube;
    sparks.MaxSpinSpeed = 360;
    sparks.SimulationSpace = ParticleSpace::World;
    sparks.DestroyWhenFinished = true;
    // A child with its own particle system, as one system can't hold two kinds of particles;
    // spawning the one template brings both.
    GameObject& smoke = root.GetScene().CreateObject("Smoke", &root.GetTransform());
    BuildSmoke(smoke);
}

void BuildSyringe(GameObject& root) {
    auto& fx = root.AddComponent<ParticleSystem>();
    fx.Looping = false;
    fx.Duration = 0.3f;
    fx.RateOverTime = 0;
    fx.BurstCount = 26;
    fx.StartLifetime = 0.8f;
    fx.StartSpeed = 2.0f;
    fx.SetStartSize(0.07f);
    fx.StartSizeVariation = 0.5f;
    fx.StartColor = Color::FromBytes(120, 240, 150);
    // A cone throws the drops in one direction, unlike the round bursts of the other effects.
    fx.Shape = ParticleShape::Cone;
    fx.ConeAngle = 30;
    fx.ShapeRadius = 0.05f;
    fx.GravityModifier = 0.6f;
    fx.SimulationSpace = ParticleSpace::World;
    fx.DestroyWhenFinished = true;
}

}  // namespace

void DollBuilder::RegisterTemplate(TemplateRegistry& templates, const DollLayout& layout) {
    std::shared_ptr<const DollKit> kit = MakeKit(layout);
    // The lambda holds a share of the kit, so the kit lives as long as the registration and is
    // used again for each doll.
    templates.Register(TEMPLATE, [kit](GameObject& root) { Build(root, *kit); });
    // DollBuilder::Build gives the player this effect by name only, so the name has to be
    // registered as well. The effects need no kit and are registered as plain functions.
    templates.Register(DESTROY_EFFECT, &BuildDestroy);
    templates.Register(SMOKE_EFFECT, &BuildSmoke);
    templates.Register(SYRINGE_EFFECT, &BuildSyringe);
}

void DollBuilder::RegisterGameTemplate(platform::Engine& engine) {
    // Makes a second call harmless and keeps a doll template that was registered earlier, for
    // instance with another layout. The effects are then not registered from here either.
    if (engine.Templates().Has(TEMPLATE)) return;
    const std::filesystem::path file = engine.Assets().ContentRoot() / CONTENT_FILE;
    std::string text;
    std::string why;
    // Stays in use unless the file is read, so a missing or unreadable file still gives a complete
    // doll.
    DollLayout layout = DollLayout::Default();
    if (platform::RegularFile::Read(file, text, &why) == platform::RegularFile::Outcome::Read) {
        layout = DollLayout::Parse(text, file.string());
    } else {
        // An empty reason is reported as a missing file. The failure is logged and the game goes
        // on.
        platform::DebugLog::Log(file.string() + ": " + (why.empty() ? "is missing" : why) +
                                "; the doll is built to its built-in layout");
    }
    RegisterTemplate(engine.Templates(), layout);
}
