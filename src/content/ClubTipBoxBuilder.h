#pragma once
// Builds the club's tip box: a gold-trimmed box (tag "TipBox", a trigger volume the overdog steps
// on) with ten bank notes inside that show as it fills, ten tip notes to throw out on a claim, and
// its label on the club's overlay ("$100" ... "FULL"). Call while building the club.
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

    // `at` is in the club's local space.
    static TipBox& Build(platform::Transform& club, platform::Canvas& overlay, const platform::Vector3& at);
};
