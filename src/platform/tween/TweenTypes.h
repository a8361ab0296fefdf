#pragma once
// Small vocabulary shared by tweens, sequences and the tween manager.

namespace platform {

// The clock that drives a tween.
//   Normal    game time: scaled by the time scale, stops while the game is paused
//   Fixed     advanced by the fixed step (0.02 s) during fixed steps only, in step with physics;
//             fixed steps are fed by game time, so these stop while paused too
//   RealTime  unscaled time: keeps running while the game is paused
enum class TweenUpdateMode { Normal, Fixed, RealTime };

// What happens when one loop ends and the next begins.
//   Restart      jump back to the start value and play again
//   Yoyo         play the next loop backwards along the same eased curve
//   Incremental  the next loop starts where this one ended (the change is added again)
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation tween interpolates Euler angles.
//   Fast           each axis turns the shorter way (at most 180 degrees per axis)
//   FastBeyond360  the angles are plain numbers: from (0, 0, 0) to (0, 360, 0) is a full turn
enum class RotateMode { Fast, FastBeyond360 };

}  // namespace platform
