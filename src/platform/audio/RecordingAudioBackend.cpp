/*
 * Simulates voices by arithmetic: Play works out when a voice will end, and Stop and IsPlaying
 * compare the caller's time with that end. The event log and the voice list are separate, so
 * clearing the records leaves voices playing.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {
// The 257th voice pushes out the first; an id that is no longer listed counts as not playing, and
// Stop ignores it.
constexpr std::size_t MAX_REMEMBERED_VOICES = 256;
}

VoiceId RecordingAudioBackend::Play(const PlayRequest& request) {
    if (!request.Clip) return NO_VOICE;
    AudioRecord record{AudioRecordKind::Played, request.Clip->Name(), request.SourceName, request.Time,
                       request.Volume,          request.Loop};
    mRecords.push_back(record);
    // A 2 second clip started at 10 ends at 12; at exactly 12 it is already over.
    const double end =
        request.Loop ? std::numeric_limits<double>::infinity() : request.Time + request.Clip->Length();
    const VoiceId id = mNextId++;
    mVoices.push_back({id, record, end, false});
    // Old voices are long over; keep the list short in long headless runs.
    if (mVoices.size() > MAX_REMEMBERED_VOICES) mVoices.erase(mVoices.begin());
    return id;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::Find(VoiceId id) const {
    auto it = std::find_if(mVoices.begin(), mVoices.end(), [id](const Voice& v) { return v.id == id; });
    return it == mVoices.end() ? nullptr : &*it;
}

void RecordingAudioBackend::Stop(VoiceId voice, double time) {
    auto it = std::find_if(mVoices.begin(), mVoices.end(), [voice](const Voice& v) { return v.id == voice; });
    // A voice that has run out or was stopped before adds no second event.
    if (it == mVoices.end() || it->stopped || time >= it->end) return;
    it->stopped = true;
    AudioRecord record = it->start;
    record.Kind = AudioRecordKind::Stopped;
    record.Time = time;
    mRecords.push_back(record);
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice, double time) const {
    const Voice* found = Find(voice);
    return found && !found->stopped && time < found->end;
}

std::vector<AudioRecord> RecordingAudioBackend::Played() const {
    std::vector<AudioRecord> played;
    for (const AudioRecord& r : mRecords)
        if (r.Kind == AudioRecordKind::Played) played.push_back(r);
    return played;
}

}  // namespace platform
