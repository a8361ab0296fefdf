/*
 * Applies flushed change sets to an in-memory snapshot that stays apart from the live values, so
 * changes not yet flushed do not show in it.
 */
#include "platform/storage/MemoryPreferenceStore.h"

#include "platform/util/DebugLog.h"

namespace platform {

std::optional<PreferenceValue> MemoryPreferenceStore::FlushedValue(std::string_view key) const {
    auto it = mFlushed.find(key);
    if (it == mFlushed.end()) return std::nullopt;
    return it->second;
}

bool MemoryPreferenceStore::WriteChanges(const ChangeSet& changes) {
    if (mFlushFails) {
        DebugLog::Log("Preferences: flush failed (memory store told to fail); the changes stay unsaved");
        return false;
    }
    // The clear goes first: entries in Changes were made after DeleteAll and must survive it.
    if (changes.ClearAll) mFlushed.clear();
    for (const auto& [key, value] : changes.Changes) {
        if (value) {
            mFlushed.insert_or_assign(key, *value);
        } else {
            mFlushed.erase(key);
        }
    }
    ++mFlushCount;
    return true;
}

}  // namespace platform
