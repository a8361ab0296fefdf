/*
 * Plays animation triggers on a finish bystander and walks it to a point chosen once at the start
 * of Move. Move is a routine that takes one step per frame and ends itself on arrival.
 */
#include "finish/LevelEndClient.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/util/Random.h"

void LevelEndClient::PlayAnimation(std::string_view trigger) {
    if (platform::Animator* animator = GetAnimatorInChildren()) animator->SetTrigger(trigger);
}

platform::Routine LevelEndClient::Move() {
    PlayAnimation("ClientWalk");
    platform::Transform& self = GetTransform();
    const platform::Vector3 at = self.Position();
    // 100 is a world x, not an offset: from x = 3 the walk covers 97 sideways, plus the random
    // shift in z.
    mTarget = {100.0f, at.y, at.z + static_cast<float>(GetEngine().Rng().Range(0, 21))};
    while (true) {
        const platform::Vector3 here = self.Position();
        const platform::Vector3 to = mTarget - here;
        // Compares the squared distance, so the walk ends within about 0.32 units of the target.
        if (to.x * to.x + to.y * to.y + to.z * to.z < 0.1f) {
            PlayAnimation("ClientIdle");
            co_return;
        }
        self.SetPosition(
            platform::Vector3::MoveTowards(here, mTarget, WALK_SPEED * GetEngine().GetTime().DeltaTime()));
        self.LookAt(mTarget);
        // Hands the frame back; without it the whole walk would run inside a single frame.
        co_await platform::EndOfFrame();
    }
}
