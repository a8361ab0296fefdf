#pragma once
// A preference store that keeps everything in memory: for unit tests and for runs that must not
// write anything. Flush "stores" into a snapshot that tests can inspect (what a crash would keep),
// and can be told to fail, to exercise callers' handling of a failed save.
#include <optional>
#include <string_view>

#include "platform/storage/PreferenceStore.h"

namespace platform {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    MemoryPreferenceStore() = default;

    // Number of successful Flush calls that wrote something (a Flush with nothing changed is not counted).
    int FlushCount() const { return mFlushCount; }
    // The value as of the last successful Flush: what a new process would read.
    std::optional<PreferenceValue> FlushedValue(std::string_view key) const;
    // While set, Flush fails (and logs) and keeps its changes pending.
    void SetFlushFails(bool fails) { mFlushFails = fails; }

protected:
    bool WriteChanges(const ChangeSet& changes) override;

private:
    ValueMap mFlushed;
    int mFlushCount = 0;
    bool mFlushFails = false;
};

}  // namespace platform
