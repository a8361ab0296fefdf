#pragma once
// The doll's generated meshes: body chunks with their size blend shape (her base outfit and her
// painted hair on them), the face, dirt overlays, ball-joint caps and cut wires, and the skill
// props. There are no model files; the garments are GarmentMeshes, the hair styles HairMeshes.
//
// Every mesh is in its rig's frame: the origin at the bone's joint, the bone running down the -y
// axis for limbs and up +y for the chest and head, the doll facing +z. Blend shape 0 of a chunk
// ("Size") is its largest size at weight 100; the resize weights (15, 20, 40) show part of it. A
// garment's blend shape 0 follows the same surface, so it grows with its chunk. A dirt overlay's
// blend shape 0 ("Dirt") brings mud patches out through the skin, more of them the higher the weight.
// Each call builds a new mesh.
#include <memory>
#include <vector>

#include "content/DollLayout.h"
#include "core/Enums.h"
#include "platform/render/Mesh.h"

class DollMeshes {
public:
    // Sub-mesh 0 is skin; sub-mesh OUTFIT_SUB_MESH, where the chunk has one, is her base outfit
    // painted on it (drawn with the outfit's material).
    static constexpr int OUTFIT_SUB_MESH = 1;
    // A foot's sole, under her painted shoe (drawn with the soles' material).
    static constexpr int SOLE_SUB_MESH = 2;
    static std::shared_ptr<platform::Mesh> Chunk(const DollLayout& layout, DollBone bone);
    // The face piece of the head: a soft cheek and chin plate, skin-toned like the head.
    static std::shared_ptr<platform::Mesh> Face(const DollLayout& layout);
    // Eyes and lashes (sub-mesh 0 dark, 1 white highlights), lips (2), cheeks (3) and brows (4).
    static std::shared_ptr<platform::Mesh> FaceFeatures(const DollLayout& layout);
    static std::shared_ptr<platform::Mesh> Dirt(const platform::Mesh& chunk, unsigned seed);
    static std::shared_ptr<platform::Mesh> JointCap(float radius);
    // Cut wires: sub-mesh 0 the dark socket, 1..3 wires of three colours.
    static std::shared_ptr<platform::Mesh> CutWires(float radius, bool pointingUp);
    // Props: sub-meshes by colour. Guitar: body, neck and strings; saxophone: brass and keys; mop:
    // stick and head; microphone: handle, grille and the ring between them.
    static std::shared_ptr<platform::Mesh> Guitar();
    static std::shared_ptr<platform::Mesh> Saxophone();
    static std::shared_ptr<platform::Mesh> Mop();
    // Held at the origin (the middle of the fist), its grille's centre MICROPHONE_HEAD up the +y axis.
    static constexpr float MICROPHONE_HEAD = 0.125f;
    static std::shared_ptr<platform::Mesh> Microphone();
};
