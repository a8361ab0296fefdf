#pragma once
// The failure page's card says why the run failed: she fell to pieces (every part but the pelvis
// lost), or she fell off the track (Player::FellOffTrack). Set when the level fails and whenever the
// card comes into the scene (the result panel's object may be switched on only to show it).
//
// Scene references: Reason and Hint, the card's two labels (either may be unset). Finds the game
// manager when it starts (the result panel is built before the game is wired); main loop only.
#include "core/CustomBehaviour.h"

namespace platform {
class Text;
}

class FailReasonCard : public CustomBehaviour {
public:
    static constexpr const char* PIECES_REASON = "She fell to pieces!";
    static constexpr const char* PIECES_HINT = "Keep her in one piece";
    static constexpr const char* OFF_TRACK_REASON = "She fell off the track!";
    static constexpr const char* OFF_TRACK_HINT = "Keep her between the rails";

    platform::Text* Reason = nullptr;
    platform::Text* Hint = nullptr;

    void Initialize(::GameManager& gameManager) override;
    void Start() override;
    void OnEnable() override;

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void OnLevelFailed() { ShowWhy(); }
    void ShowWhy();

    bool mSubscribed = false;
};
