#pragma once
// A bank note the tip box throws onto the floor when its content is claimed. Throw puts it back in
// the box, hops it out to a random point 0.5 to 3 m around the box while it turns (turned to the
// other side, or across, when no floor lies there: the box stands by the club's edge), and switches
// its trigger volume on when it lands. The overdog walking into it switches the volume off (it pays
// once), and the note flies to the overdog and pays its amount when close enough.
//
// Set-up: the club builder puts it (switched off) under the tip box with a trigger volume on the
// same object; the tip box calls Initialize. Main loop only.
#include "core/CustomBehaviour.h"
#include "platform/math/Vector3.h"
#include "platform/tween/SequenceHandle.h"

namespace platform {
class Collider;
}

class CollectibleTipBoxMoney : public CustomBehaviour {
public:
    static constexpr float PAY_DISTANCE = 0.75f;
    static constexpr float EXTRA_FLIGHT_SPEED = 2.0f;
    static constexpr float THROW_SECONDS = 0.3f;
    static constexpr float JUMP_HEIGHT = 0.5f;
    static constexpr float MIN_RADIUS = 0.5f;
    static constexpr float MAX_RADIUS = 3.0f;

    int Amount = 0;

    void Initialize(::GameManager& gameManager) override;
    void Throw(int amount, float delay);
    void ResetProperties();
    bool IsTriggered() const { return mIsTriggered; }
    // The start delay of the last throw.
    float ThrowDelay() const { return mDelay; }
    bool IsFlying() const { return mThrowSequence.IsActive(); }
    bool VolumeOn() const;

    void OnTriggerEnter(platform::Collider& other) override;
    void Update() override;

private:
    void SetVolume(bool on);
    // Where a throw drawn at `angle` lands: that point, or when no floor lies under it (a box by
    // the edge of the club) the first of the opposite side and the two sides across that has one,
    // so that every note can be picked up.
    platform::Vector3 LandingOnTheFloor(float angle, float radius);
    bool FloorUnder(const platform::Vector3& local);

    bool mIsTriggered = false;
    platform::Vector3 mInitialPosition{};
    platform::SequenceHandle mThrowSequence;
    float mDelay = 0.0f;
};
