#pragma once
// Builds a level's gate groups from its level file: for each family present, a group object with
// the family's container (set on the LevelPrefab), one row object per row placed at the row's
// anchor with its door anchors, props and signs, and the spare-part presses. The doors themselves
// are created when the rows are initialised (LevelPrefab::Initialize), from the templates of
// GateTemplates, which this registers when they are missing.
//
// Wings: where a row of two or more doors is narrower than the track, a slanted wall on each side
// runs from the rail to the outer door, so every doll passing the row goes through one of its doors.
//
// Signs: a skin-tone row has a tinted pane in each gate; a body-resizer row has its title over the
// row and a size label over each gate; a skill row has its DoorText sign, its lift and stand.
class LevelPrefab;
struct LevelData;

namespace platform {
class Scene;
class Transform;
}  // namespace platform

class GateBuilder {
public:
    static constexpr float LABEL_HEIGHT = 0.32f;
    // The walls beside a row: how many metres back along the track they reach per metre across,
    // and how high they stand.
    static constexpr float WING_SLANT = 1.7f;
    static constexpr float WING_HEIGHT = 1.2f;
    static constexpr float WING_THICKNESS = 0.6f;
    static constexpr float WING_INTO_RAIL = 0.5f;    // how far a wing starts inside the rail's wall
    static constexpr float WING_BEFORE_DOOR = 0.6f;  // and how far before the row it ends

    static void Build(platform::Scene& scene, platform::Transform& root, const LevelData& level,
                      LevelPrefab& prefab);
};
