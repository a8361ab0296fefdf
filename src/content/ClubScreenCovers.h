#pragma once
// The parts of the club's screen that hide what lies under them: the joystick's ring where it rests
// (in the middle of its touch area; a floating ring goes back there on release) and the banner at
// the bottom. The floor pointer and the labels that follow points of the club keep off them.
// Of works the covers out once a frame, however many labels ask. Main loop only.
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

namespace platform {
class Engine;
class Joystick;
class RectTransform;
}  // namespace platform

class ClubScreenCovers {
public:
    // Screen pixels, origin bottom-left. Empty while the club's joystick is not shown.
    static const std::vector<platform::Rect>& Of(platform::Engine& engine);
    static platform::Rect RestingRing(const platform::Joystick& stick);
    // The screen offset (pixels) that takes `label` clear of each cover in turn, by the least of a
    // move left, right or up.
    static platform::Vector2 ClearingOffset(platform::Rect label, const std::vector<platform::Rect>& covers);
    // Moves `placed` (a rectangle anchored at one viewport point) so that `label` (its own rectangle
    // or a child's) stands clear of the covers.
    static void KeepClear(platform::Engine& engine, platform::RectTransform& placed,
                          const platform::RectTransform& label);
};
