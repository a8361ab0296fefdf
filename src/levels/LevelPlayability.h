#pragma once
// Facts about a level that a good level file has and the reader cannot see one member at a time:
//
// - the track is continuous: its ground pieces leave no gap along z and overlap sideways, and the
//   doll starts on the ground;
// - every track element stands on the ground (props and the stamp arm stand beside it);
// - the finish comes after the last element: every element ends FINISH_MARGIN before the track's end;
// - every door of every row can be reached from the doors of the row before (or from the start)
//   within the doll's steering: sideways at STEER_SPEED while she runs forward at RUN_SPEED, with
//   no steering while a row's sequence holds her (aligned under the door she took); a doll beside
//   a row of two or more doors is led by its wing into the outer door (GateBuilder);
// - a good line keeps every body part (it passes every laser and saw) and a careless one can lose
//   them all (it meets at least one hazard per part).
//
// The doll is a column DOLL_HALF_WIDTH wide each side of her middle (arms and shoulders); a
// laser's beam covers its whole span across the track (its sweep and tilt only ever narrow that).
// Rotations of ground pieces, rows and pools are left out: they stand square along the track.
#include <vector>

#include "doll/SteeringFigures.h"
#include "levels/LevelData.h"
#include "levels/LevelProblem.h"

class LevelPlayability {
public:
    // The doll's run and steering, her own figures: she runs at RUN_SPEED and a comfortable steer
    // (half the screen's width of drag a second) takes her sideways at STEER_SPEED.
    static constexpr float RUN_SPEED = SteeringFigures::RUN_SPEED;
    static constexpr float STEER_SPEED = SteeringFigures::STEER_SPEED;  // m/s sideways

    static constexpr float DOLL_HALF_WIDTH = 0.32f;
    static constexpr int BODY_PARTS = 5;  // besides the pelvis: losing them all fails the run
    static constexpr float FINISH_MARGIN = 1.0f;
    static constexpr float GROUND_GAP = 0.05f;  // a seam narrower than this is no gap
    static constexpr float MIN_OVERLAP = 1.0f;  // sideways, between pieces that meet

    // How far past a row she runs before she steers again: a resize holds her through its
    // injection; the other rows only while she is aligned under the door.
    static constexpr float RESIZE_HOLD = 4.0f;
    static constexpr float ROW_HOLD = 1.0f;

    static std::vector<LevelProblem> Check(const LevelData& level);
};
