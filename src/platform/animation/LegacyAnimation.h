#pragma once
// A simple animation player for props: a list of named clips, one of which plays at a time.
//
// Play(name) starts a clip from its beginning (restarting it if it is already playing). A looping
// clip wraps its time; a non-looping clip stops at its end (IsPlaying turns false, the time stays
// at its length). Time is game time, so it stops while the game is paused and while the component
// is disabled. An unknown clip name is logged and ignored.
//
// Ownership: a component of its GameObject. Call everything on the main loop.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

class LegacyAnimation : public Component {
public:
    // Adds a clip, or replaces the length and loop flag of the clip of that name.
    void AddClip(std::string name, float lengthSeconds, bool loop);
    bool HasClip(std::string_view name) const;

    bool Play(std::string_view name);
    // Plays the first clip added; false when there is none.
    bool Play();
    // Stops playing and rewinds; the clip stays the current one.
    void Stop();

    bool IsPlaying() const { return mPlaying; }
    bool IsPlaying(std::string_view name) const;
    // "" until a clip has been played.
    const std::string& CurrentClipName() const;
    float CurrentTime() const { return mTime; }

    void Update() override;

private:
    struct Clip {
        std::string Name;
        float Length;
        bool Loop;
    };
    static constexpr int NO_CLIP = -1;

    int FindClip(std::string_view name) const;
    void LogProblem(std::string_view what, std::string_view name) const;

    std::vector<Clip> mClips;
    int mCurrent = NO_CLIP;
    float mTime = 0.0f;
    bool mPlaying = false;
};

}  // namespace platform
