#pragma once
// Builds the level finished panel: a darkened screen with the money total at the top right, the
// success page (title, the big reward with its coin, the multiplier strip with the swinging arrow, the
// claim button showing what a claim pays, the small no-thanks button under it) and the failure page
// (title and the replay button). The strip's bands are as wide as the arrow's angle bands, so the
// arrow's tip stands over the multiplier it pays.
// The arrow is an empty element turning about a point ARROW_LENGTH below its head.
class LevelFinishedPanel;

namespace platform {
class Transform;
}

class ResultPanelBuilder {
public:
    static constexpr const char* PANEL = "LevelFinished";
    static constexpr const char* SUCCESS_PAGE = "SuccessCanvas";
    static constexpr const char* FAIL_PAGE = "FailCanvas";
    static constexpr const char* CLAIM_BUTTON = "ButtonClaim";
    static constexpr const char* CONTINUE_BUTTON = "ButtonContinue";
    static constexpr const char* REPLAY_BUTTON = "ButtonReplay";
    // The arrow turns about a point this far below its tip (canvas units).
    static constexpr float ARROW_LENGTH = 1000.0f;

    static LevelFinishedPanel& Build(platform::Transform& canvas);
};
