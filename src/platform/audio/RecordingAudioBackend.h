#pragma once
// An audio back end that plays nothing and remembers everything: which clip was started or cut,
// on which source, at what time. Tests read Records(); headless runs may print them.
// A voice counts as playing from its start until its clip's length has passed (for ever when
// looping) or until it is stopped.
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

enum class AudioRecordKind { Played, Stopped };

struct AudioRecord {
    AudioRecordKind Kind = AudioRecordKind::Played;
    std::string ClipName;
    std::string SourceName;
    double Time = 0.0;
    float Volume = 1.0f;
    bool Loop = false;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    VoiceId Play(const PlayRequest& request) override;
    void Stop(VoiceId voice, double time) override;
    bool IsPlaying(VoiceId voice, double time) const override;
    void SetMasterVolume(float volume) override { mMasterVolume = volume; }
    void SetPaused(bool paused) override { mPaused = paused; }
    std::string Name() const override { return "recording"; }

    const std::vector<AudioRecord>& Records() const { return mRecords; }
    // Only the starts, in order.
    std::vector<AudioRecord> Played() const;
    float MasterVolume() const { return mMasterVolume; }
    // Whether the device this stands for would be silent now.
    bool Paused() const { return mPaused; }
    void Clear() { mRecords.clear(); }

private:
    struct Voice {
        VoiceId id;
        AudioRecord start;
        double end;  // infinity while looping
        bool stopped;
    };
    const Voice* Find(VoiceId id) const;

    std::vector<AudioRecord> mRecords;
    std::vector<Voice> mVoices;
    VoiceId mNextId = 1;
    float mMasterVolume = 1.0f;
    bool mPaused = false;
};

}  // namespace platform
