/*
 * Advances one clip's playback time frame by frame. The current clip is remembered by its index in
 * mClips; nothing here removes or reorders clips, so an index once set stays valid. Play(name)
 * alone sets the index and turns playing on, so while mPlaying is true mCurrent refers to a real
 * clip, which Update and IsPlaying(name) rely on.
 */
#include "platform/animation/LegacyAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/animation/AnimationLog.h"
#include "platform/util/DebugLog.h"

namespace platform {

namespace {
const std::string NO_CLIP_NAME;
}

void LegacyAnimation::AddClip(std::string name, float lengthSeconds, bool loop) {
    // The negated >= also catches NaN. The minimum keeps the divisor of fmod in Update above zero.
    if (!(lengthSeconds >= AnimatorController::MIN_STATE_LENGTH)) {
        LogProblem("clip length too short, lengthened to the minimum:", name);
        lengthSeconds = AnimatorController::MIN_STATE_LENGTH;
    }
    // Changed in place: a clip that is playing keeps its time and is measured against the new
    // length at the next Update.
    if (const int existing = FindClip(name); existing != NO_CLIP) {
        mClips[existing].Length = lengthSeconds;
        mClips[existing].Loop = loop;
        return;
    }
    mClips.push_back(Clip{std::move(name), lengthSeconds, loop});
}

bool LegacyAnimation::HasClip(std::string_view name) const {
    return FindClip(name) != NO_CLIP;
}

bool LegacyAnimation::Play(std::string_view name) {
    const int clip = FindClip(name);
    if (clip == NO_CLIP) {
        LogProblem("no clip of that name, ignored:", name);
        return false;
    }
    mCurrent = clip;
    mTime = 0.0f;
    mPlaying = true;
    return true;
}

bool LegacyAnimation::Play() {
    if (mClips.empty()) {
        LogProblem("Play with no clips ignored", "");
        return false;
    }
    return Play(mClips.front().Name);
}

void LegacyAnimation::Stop() {
    mPlaying = false;
    mTime = 0.0f;
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
    return mPlaying && mClips[mCurrent].Name == name;
}

const std::string& LegacyAnimation::CurrentClipName() const {
    // The reference may point into mClips, so an AddClip that grows the vector can invalidate it.
    return mCurrent == NO_CLIP ? NO_CLIP_NAME : mClips[mCurrent].Name;
}

void LegacyAnimation::Update() {
    if (!mPlaying) return;
    const Clip& clip = mClips[mCurrent];
    mTime += GetEngine().GetTime().DeltaTime();
    if (mTime < clip.Length) return;
    if (clip.Loop) {
        // Keeps the overshoot, even past several loops in one frame: a 0.5 s clip at 1.2 s
        // continues from 0.2 s.
        mTime = std::fmod(mTime, clip.Length);
    } else {
        mTime = clip.Length;
        mPlaying = false;
    }
}

int LegacyAnimation::FindClip(std::string_view name) const {
    auto it = std::find_if(mClips.begin(), mClips.end(), [name](const Clip& c) { return c.Name == name; });
    return it == mClips.end() ? NO_CLIP : static_cast<int>(it - mClips.begin());
}

void LegacyAnimation::LogProblem(std::string_view what, std::string_view name) const {
    LogAnimationProblem("LegacyAnimation", GetGameObject(), what, name);
}

}  // namespace platform
