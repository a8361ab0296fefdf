#pragma once
// Builds the club's tip box: a gold-trimmed box (tag "TipBox", a trigger volume the overdog steps
// on) with ten bank notes inside that show as it fills, ten tip notes to throw out on a claim, and
// its label ("$100" ... "FULL") over it on a canvas of its own, in the overlay's scene, under the
// panels. Call while building the club.
#include "platform/math/Vector3.h"

namespace platform {
class Canvas;
class Transform;
}  // namespace platform

class TipBox;

class ClubTipBoxBuilder {
public:
    static constexpr const char* TIP_BOX = "TipBox";
    static constexpr int NOTES_INSIDE = 10;
    static constexpr int TIP_PIECES = 10;
    static constexpr float LABEL_FONT_SIZE = 56.0f;
    // The label's own canvas, drawn under the panels (the tip box pop-up opens over the box) as
    // the dolls' life gauges are.
    static constexpr const char* LABEL_CANVAS = "TipBoxLabelCanvas";
    static constexpr int LABEL_CANVAS_ORDER = -1;

    // `at` is in the club's local space.
    static TipBox& Build(platform::Transform& club, platform::Canvas& overlay, const platform::Vector3& at);
};
