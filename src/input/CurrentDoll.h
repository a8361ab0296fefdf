#pragma once
// The two places where the run's interface meets the running doll (PlayerManager.CurrentPlayer):
// the steering value of each drag, and the body part the camera and the money flights start from.
//
// SteerCurrentDoll keeps what it was handed (readable through LastSteering, for tests and the
// state dump) and passes it on to the current doll. CurrentDollFollowTarget answers the current
// doll's pelvis; without a doll it answers the stand-in set by SetDollStandIn (scenes built for
// tests), or nullptr, so the camera holds its set-up and money flights start from the screen's
// centre. Main loop only.
class PlayerManager;

namespace platform {
class Transform;
}

// What the steering seam has been handed since the last ResetSteering.
struct SteeringRecord {
    float Last = 0.0f;   // the latest value
    float Total = 0.0f;  // the sum of every value (a drag across the whole screen adds up to 50)
    int Count = 0;       // how many values
};

// Records v and hands it to the current doll's UpdateHorizontalInput(v) (positive steers right).
// Without a player manager or a doll only the record changes.
void SteerCurrentDoll(PlayerManager* playerManager, float v);
// The current doll's pelvis, else the stand-in, else nullptr when there is nothing to follow.
platform::Transform* CurrentDollFollowTarget(PlayerManager* playerManager);

const SteeringRecord& LastSteering();
void ResetSteering();

// A stand-in the camera and the money flights use as the doll's pelvis while the player manager has
// no doll (nullptr: none). It is dropped by itself once its object is destroyed.
void SetDollStandIn(platform::Transform* standIn);
