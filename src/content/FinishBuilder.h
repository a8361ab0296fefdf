#pragma once
// Builds the finish platform at the end of the track and the confetti: a walkway from the track's end
// with the finish line across it, the end-of-level door frames (single, and double with two door
// anchors), the round stage with the lift and the doll's stand, the two bystanders, the camera's final
// place, the confetti spawn points, the next-level trigger and the club's root ("ClubRoot", where the
// idle club builds its pieces). Registers the door and confetti templates.
//
// Platform-local space: z forward; the walkway starts 13.5 in front of the stage's centre, where the
// level manager puts the track's end. Main loop only.
class Confetti;
class LevelFinishPlatform;

namespace platform {
class Scene;
class Text;
class Transform;
}  // namespace platform

class FinishBuilder {
public:
    static constexpr const char* PLATFORM = "LevelFinishPlatform";
    static constexpr const char* CLUB_ROOT = "ClubRoot";
    // She is put on the podium a moment after she crosses the line (or enters a skill door), and the
    // camera flies to her from where it trails her then. The line lies on the stage, so she is near the
    // podium and the camera near her when that happens; the single door's arch stands at the walkway's
    // start, behind the camera by then, so no frame stands between the camera and her.
    static constexpr float FINISH_LINE_Z = -3.5f;
    static constexpr float SINGLE_DOOR_Z = -11.5f;
    static constexpr float DOORS_Z = -6.0f;

    static LevelFinishPlatform& Build(platform::Scene& scene);
    // The confetti under `parent` with one spawn point each side of the platform's stage.
    static Confetti& BuildConfetti(platform::Scene& scene, platform::Transform& parent,
                                   LevelFinishPlatform& finish);
    // The level sign's number: a label on the interface canvas (drawn under every panel) that stays
    // over the sign board at the back of the stage.
    static platform::Text& BuildSign(platform::Transform& canvas, LevelFinishPlatform& finish);
    // The confetti template's name for a kind and a colour set.
    static const char* ConfettiTemplateName(int type, int colour);
};
