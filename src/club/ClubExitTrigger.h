#pragma once
// The way out of the club to the next run: a trigger volume that only the overdog fires, once per
// visit (re-armed when a new run starts), and only while the game is in the idle club. It raises
// IdleExit; the camera manager then leaves the club (ResetToMainMenu and StartGame 1.1 s later).
// Until a camera manager is set up, LeaveClub does that here, so the game goes on to the next run.
//
// It stands where the level finish platform's next-level trigger will be. Main loop only.
#include <functional>

#include "core/CustomBehaviour.h"

class ClubExitTrigger : public CustomBehaviour {
public:
    static constexpr float LEAVE_DELAY_SECONDS = 1.1f;

    // The camera's way out; empty: the trigger leaves by itself when there is no camera manager.
    std::function<void()> LeaveClub;

    void Initialize(::GameManager& gameManager) override;
    void OnTriggerEnter(platform::Collider& other) override;
    bool Triggered() const { return mTriggered; }

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void OnStartGame() { mTriggered = false; }

    bool mTriggered = false;
};
