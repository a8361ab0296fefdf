#pragma once
// The two places where the run's interface meets the running doll (PlayerManager.CurrentPlayer):
// the steering value of each drag, and the body part the camera and the money flights start from.
//
// Until the doll is wired in here, SteerCurrentDoll only keeps what it was handed (readable through
// LastSteering, for tests and the state dump) and CurrentDollFollowTarget answers the stand-in set by
// SetDollStandIn, or nullptr, so without one the camera holds its set-up and money flights start from
// the screen's centre. Main loop only.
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

// Hands v to the current doll's UpdateHorizontalInput(v) (positive steers right).
void SteerCurrentDoll(PlayerManager* playerManager, float v);
// The current doll's pelvis, or nullptr when there is no doll to follow.
platform::Transform* CurrentDollFollowTarget(PlayerManager* playerManager);

const SteeringRecord& LastSteering();
void ResetSteering();

// Until the doll is wired in: a stand-in the camera and the money flights use as the doll's pelvis
// (nullptr: none). It is dropped by itself once its object is destroyed.
void SetDollStandIn(platform::Transform* standIn);
