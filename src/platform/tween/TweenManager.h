#pragma once
// Placeholder: the tween engine is being written; the Engine calls Update once per phase.
namespace platform {

enum class TweenUpdateMode { Normal, Fixed, RealTime };

class TweenManager {
public:
    void Update(TweenUpdateMode, float) {}
    void KillAll() {}
};

}  // namespace platform
