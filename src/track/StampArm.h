#pragma once
// The stamp arm at the start of the track: a barrier arm with a stamp at its end, on a post that
// shows the level number. Until the run starts the arm presses its stamp up and down across the
// track; when the run starts it fires "Open" and lifts clear (turning about its hinge's z axis).
//
// LevelNumberText, NumberPlate (the drawn board the number is painted on) and Arm (the hinge) are
// scene references set by the builder; each may be missing. Initialised by the level
// content; subscribes to OnStartGame and unsubscribes when destroyed (only while the game manager
// is alive).
#include <string>

#include "core/CustomBehaviour.h"
#include "platform/tween/TweenHandle.h"

class StampArm : public CustomBehaviour {
public:
    static constexpr float PRESS_ANGLE = 6.0f;     // degrees the arm dips while pressing
    static constexpr float PRESS_SECONDS = 0.45f;  // one dip
    static constexpr float OPEN_ANGLE = -80.0f;    // degrees the arm lifts when opening
    static constexpr float OPEN_SECONDS = 0.6f;

    platform::Text* LevelNumberText = nullptr;
    platform::MeshRenderer* NumberPlate = nullptr;
    platform::Transform* Arm = nullptr;

    void Initialize(::GameManager& gameManager) override;
    void SetLevelNumber(const std::string& levelNumber);
    bool Opened() const { return mOpened; }
    void OnDestroy() override;

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void OnStartGame();
    void ShowState(const std::string& state);

    bool mSubscribed = false;
    bool mOpened = false;
    platform::TweenHandle mArmMotion;
};
