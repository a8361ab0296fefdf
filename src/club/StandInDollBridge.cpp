/*
 * Gives the club working dolls without a real Player: simple coloured shapes under one object,
 * with a StandInDoll component that holds the record and the values last set. Building starts from
 * a record, either a given one or WholeDoll, and ends in BuildFigure. Life and legs are then
 * worked out from that kept record, while gauge, animation and detachment calls change other
 * fields of the component and leave the record as it was.
 */
#include "club/StandInDollBridge.h"

#include <array>

#include "club/StandInDoll.h"
#include "platform/animation/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/util/EnumTraits.h"

using platform::Color;
using platform::GameObject;
using platform::MeshFactory;
using platform::Vector3;

namespace {

StandInDoll* Figure(GameObject& doll) {
    return doll.GetComponent<StandInDoll>();
}

// One hidden chunk hides the whole part, and a part with no chunk at all counts as not shown. Left
// arm chunks shown and hidden give false; shown and shown give true.
bool PartShown(const DollData& data, BodyParts part) {
    bool any = false;
    for (const StoredBodyChunk& chunk : data.BodyChunks) {
        if (chunk.CurrentBodyPart != part) continue;
        if (!chunk.isActive) return false;
        any = true;
    }
    return any;
}

void AddShape(GameObject& parent, const char* name, std::shared_ptr<platform::Mesh> mesh, const Color& colour,
              const Vector3& at) {
    GameObject& shape = parent.GetScene().CreateObject(name, &parent.GetTransform());
    shape.GetTransform().SetLocalPosition(at);
    shape.AddComponent<platform::MeshRenderer>(std::move(mesh),
                                               std::make_shared<platform::Material>(name, colour));
}

// Indexed by the numeric value of HairColor, so changing the order recolours the figures.
constexpr std::array<Color, 6> HAIR_COLOURS{{{0.45f, 0.20f, 0.12f, 1},
                                             {1.0f, 0.45f, 0.72f, 1},
                                             {0.98f, 0.86f, 0.30f, 1},
                                             {0.30f, 0.85f, 0.90f, 1},
                                             {0.98f, 0.55f, 0.20f, 1},
                                             {0.10f, 0.08f, 0.10f, 1}}};

}  // namespace

DollData StandInDollBridge::WholeDoll() {
    DollData data;
    for (BodyParts part : {BodyParts::Head, BodyParts::Pelvis, BodyParts::LeftArm, BodyParts::RightArm,
                           BodyParts::LeftLeg, BodyParts::RightLeg}) {
        StoredBodyChunk chunk;
        chunk.isActive = true;
        chunk.CurrentBodyPart = part;
        chunk.BodyPartArea = BodyPartArea::Main;
        chunk.ClothType = ClothType::Default;
        chunk.SkinTone = SkinTone::Default;
        data.BodyChunks.push_back(chunk);
    }
    return data;
}

int StandInDollBridge::HitPoints(const DollData& data) {
    if (data.BodyChunks.empty()) return 10;
    int hp = 0;
    // The pelvis is left out, so a whole doll has 5 parts x 2 = 10. With the left arm hidden the
    // loop gives 8.
    for (BodyParts part :
         {BodyParts::Head, BodyParts::LeftArm, BodyParts::RightArm, BodyParts::LeftLeg, BodyParts::RightLeg})
        if (PartShown(data, part)) hp += 2;
    return hp;
}

// Looser than HitPoints: a left leg with one shown and one hidden chunk adds no life there but
// still counts as legs here.
bool StandInDollBridge::HasLegs(const DollData& data) {
    if (data.BodyChunks.empty()) return true;
    for (const StoredBodyChunk& chunk : data.BodyChunks)
        if (chunk.isActive &&
            (chunk.CurrentBodyPart == BodyParts::LeftLeg || chunk.CurrentBodyPart == BodyParts::RightLeg))
            return true;
    return false;
}

GameObject& StandInDollBridge::BuildFigure(platform::Scene& scene, const DollData& data) {
    GameObject& doll = scene.CreateObject(DOLL_NAME);
    doll.AddComponent<StandInDoll>().Data = data;
    doll.AddComponent<platform::Animator>();
    const Color skin{1.0f, 0.80f, 0.70f, 1}, dress{0.93f, 0.22f, 0.55f, 1};
    if (HasLegs(data)) AddShape(doll, "Legs", MeshFactory::Capsule(0.14f, 0.9f), skin, {0, 0.45f, 0});
    AddShape(doll, "Dress", MeshFactory::Cone(0.42f, 0.8f), dress, {0, 0.95f, 0});
    AddShape(doll, "Body", MeshFactory::Capsule(0.2f, 0.7f), dress, {0, 1.35f, 0});
    AddShape(doll, "Head", MeshFactory::Sphere(0.26f), skin, {0, 1.92f, 0});
    // A negative hair type means no hair shape. A colour outside the table, say 6, falls back to
    // entry 0; a negative one becomes a huge unsigned number and does the same.
    const int hair = static_cast<int>(data.HairType);
    if (hair >= 0) {
        const auto colour = static_cast<std::size_t>(data.HairColor);
        AddShape(doll, "Hair", MeshFactory::Sphere(0.29f),
                 HAIR_COLOURS[colour < HAIR_COLOURS.size() ? colour : 0], {0, 1.96f, -0.05f});
    }
    return doll;
}

DollData StandInDollBridge::SerializePlayer(GameObject& doll) {
    const StandInDoll* figure = Figure(doll);
    return figure ? figure->Data : DollData{};
}

GameObject* StandInDollBridge::Deserialize(const DollData& data, platform::Scene& scene) {
    GameObject& doll = BuildFigure(scene, data);
    // A rebuilt doll is detached at once, whereas a figure from LastRunDoll stays marked as
    // attached until PutPlayerAsDoll or DestroyAction is called on it.
    DestroyAction(doll);
    return &doll;
}

void StandInDollBridge::PutPlayerAsDoll(GameObject& doll, platform::Transform& parent, DollAnim anim) {
    doll.GetTransform().SetParent(&parent, false);
    // Cleared after the parent is set, because both values are local to it: the doll ends at the
    // parent's origin, facing its way.
    doll.GetTransform().SetLocalPosition(Vector3::Zero());
    doll.GetTransform().SetLocalRotation(platform::Quaternion::Identity());
    DestroyAction(doll);
    SetDollAnim(doll, anim);
}

void StandInDollBridge::SetDollAnim(GameObject& doll, DollAnim anim) {
    // The trigger is the enumerator's own name, so renaming a DollAnim value also changes the
    // trigger the animator must know.
    SetAnimationTrigger(doll, std::string(platform::EnumName(anim)));
}

// Worked out from the record, not from ShownHp: after UpdateHp with 4, a whole figure still gives
// 10.
int StandInDollBridge::GetHPofDoll(GameObject& doll) {
    const StandInDoll* figure = Figure(doll);
    return figure ? HitPoints(figure->Data) : 0;
}

void StandInDollBridge::ActivateHpUI(GameObject& doll, int hp, float rotation) {
    if (StandInDoll* figure = Figure(doll)) {
        figure->HpShown = true;
        figure->ShownHp = hp;
        figure->HpRotation = rotation;
    }
}

void StandInDollBridge::UpdateHp(GameObject& doll, int hp) {
    if (StandInDoll* figure = Figure(doll)) figure->ShownHp = hp;
}

void StandInDollBridge::DestroyAction(GameObject& doll) {
    if (StandInDoll* figure = Figure(doll)) figure->AttachedToRun = false;
}

void StandInDollBridge::CloseSkillObjects(GameObject& doll) {
    if (StandInDoll* figure = Figure(doll)) figure->SkillPropsShown = false;
}

bool StandInDollBridge::IsHaveLegs(GameObject& doll) {
    const StandInDoll* figure = Figure(doll);
    return !figure || HasLegs(figure->Data);
}

void StandInDollBridge::SetAnimationTrigger(GameObject& doll, const std::string& trigger) {
    if (StandInDoll* figure = Figure(doll)) figure->Animation = trigger;
    if (auto* animator = doll.GetComponent<platform::Animator>()) animator->SetTrigger(trigger);
}

GameObject* StandInDollBridge::LastRunDoll(platform::Scene& scene) {
    // Each call adds another figure to the scene and, unlike PlayerDollBridge, never answers null
    // for a repeated request.
    return &BuildFigure(scene, WholeDoll());
}
