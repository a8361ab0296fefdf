#pragma once
// Builds the doll: the "Doll" template (root with Player, Body and the doll's palette; the model
// with its Animator and poser; six body parts with their chunks, rigs, joints, cables, garments,
// dirt overlays, face, hair styles and skill props; the pool bubbles and skin sparks) and the
// templates of its effects (a part cut off, smoke, the syringe's splash).
//
// Meshes and materials are made once per RegisterTemplate and shared by every copy (a renderer that
// is tinted gets its own material then). A copy starts held (every rigid body kinematic) in its
// standing pose; the level start lets it go.
//
// Structure of a copy (names in quotes):
//   "Doll" (Player, Body, DollPalette; tag "Player")
//     "Model" (Animator, DollPoser)            = Player.CurrentPlayerModel
//       "Head" / "Pelvis" / "LeftArm" / ...    (BodyPart)
//         "<Bone>Rig" (Rigidbody, collider, BodyRig, joint to its parent bone; tag "BodyPart")
//           "<Bone>" chunk (SkinnedMeshRenderer, BodyPartChunk)
//             garments (ClothPart, SkinnedMeshRenderer; hidden), "Dirt" overlay (hidden)
//           cables on root rigs: "JointCap" (shown while on), "CutWires" (shown once cut)
//     "PoolBubbles", "Spark0".."Spark2"
//     "HPGauge" (UIDollHP; its widgets on the root canvas "HPGaugeCanvas", DollGaugeBuilder)
#include <memory>
#include <string>

#include "content/DollLayout.h"

namespace platform {
class Engine;
class GameObject;
class TemplateRegistry;
}  // namespace platform

struct DollKit;

class DollBuilder {
public:
    static constexpr const char* TEMPLATE = "Doll";
    static constexpr const char* DESTROY_EFFECT = "DollPartDestroyEffect";
    static constexpr const char* SMOKE_EFFECT = "DollSmokeEffect";
    static constexpr const char* SYRINGE_EFFECT = "DollSyringeEffect";
    static constexpr const char* CONTENT_FILE = "doll.json";

    // Registers "Doll" and the effect templates, built to `layout`.
    static void RegisterTemplate(platform::TemplateRegistry& templates, const DollLayout& layout);
    // The game's doll: registers the templates built to doll.json in the engine's content root
    // (the built-in layout, with a log line, when the file cannot be read), unless "Doll" is
    // registered already.
    static void RegisterGameTemplate(platform::Engine& engine);
    // Builds a doll into `root` (what the template does).
    static void Build(platform::GameObject& root, const DollKit& kit);
    static std::shared_ptr<const DollKit> MakeKit(const DollLayout& layout);
};
