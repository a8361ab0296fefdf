#pragma once
// The gate door templates the gate rows copy (registered in the engine's template registry under
// the level manager's names: "HairSelector", "HairColorDoor", "SkinToneDoor", "ClothesChanger",
// "SkillDoor", "BodyResizer") and the spare-part press ("SparePartDoor"), all drawn from simple
// shapes: a framed gate (two posts and a lintel in the family's colour) around what the door gives
// — a spinning hair model, a brush dipped in the colour, a garment on a stand, the skill's picture,
// a rack of syringes — and a trigger box (the door's volume) 2.2 high and 0.6 deep.
//
// Door local space: origin on the ground in the middle of the gate, x across, z along the run.
// Register once per engine (RegisterIfMissing leaves templates already registered alone).
namespace platform {
class TemplateRegistry;
}

class GateTemplates {
public:
    static constexpr float FRAME_HEIGHT = 2.4f;
    static constexpr float TRIGGER_HEIGHT = 2.2f;
    static constexpr float TRIGGER_DEPTH = 0.6f;
    // The width each template is made with; rows of hair style, skin tone and clothes refit it.
    static constexpr float TEMPLATE_WIDTH = 1.4f;
    static constexpr const char* SPARE_PART_DOOR = "SparePartDoor";

    static void RegisterIfMissing(platform::TemplateRegistry& templates);
};
