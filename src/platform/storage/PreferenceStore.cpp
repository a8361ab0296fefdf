/*
 * Keeps the current values in one map and what the back end has yet to learn in a pending change
 * set. New values pass through Put, which updates both; reads look only at the map. Deletions
 * leave the map at once and stay in the pending set until Flush hands it to WriteChanges, and the
 * set is emptied only when that succeeds. A back end fills the map through LoadStoredValue, which
 * leaves the pending set alone.
 */
#include "platform/storage/PreferenceStore.h"

#include <utility>

#include "platform/util/DebugLog.h"

namespace platform {

const char* PreferenceKindName(PreferenceKind kind) {
    return kind == PreferenceKind::Int ? "int" : "string";
}

PreferenceKind KindOf(const PreferenceValue& value) {
    return std::holds_alternative<int>(value) ? PreferenceKind::Int : PreferenceKind::String;
}

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::Put(std::string_view key, PreferenceValue value) {
    auto it = mValues.find(key);
    if (it != mValues.end()) {
        // Saving the same record twice is common (every coin saves the whole player record); an
        // unchanged value costs no write.
        if (it->second == value) return;
        it->second = value;
    } else {
        // The value is copied here and moved only in the last step, since both maps need their
        // own.
        it = mValues.emplace(std::string(key), value).first;
    }
    // One entry per key, the latest winning: 5 then 6 before a flush writes only 6, and a set
    // after a delete replaces the deletion.
    mPending.Changes.insert_or_assign(it->first, std::move(value));
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const PreferenceValue* value = Find(key);
    if (value == nullptr || !std::holds_alternative<int>(*value)) return defaultValue;
    return std::get<int>(*value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // The same text saved again (a record that did not change) costs a comparison, not a copy.
    if (const PreferenceValue* stored = Find(key)) {
        // Null when the key holds an integer, so setting "42" over 42 goes on to Put and changes
        // the kind.
        const std::string* text = std::get_if<std::string>(stored);
        if (text && *text == value) return;
    }
    Put(key, std::string(value));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PreferenceValue* value = Find(key);
    if (value == nullptr || !std::holds_alternative<std::string>(*value)) return std::string(defaultValue);
    return std::get<std::string>(*value);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return mValues.find(key) != mValues.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = mValues.find(key);
    if (it == mValues.end()) return;
    // Copied first, because the erase destroys the node that owns this string.
    std::string name = it->first;
    mValues.erase(it);
    if (mPending.ClearAll) {
        // Everything stored goes anyway; only a value set since DeleteAll needs forgetting.
        mPending.Changes.erase(name);
    } else {
        // Recorded even for a key that was set and never flushed: the pending set does not tell
        // whether storage holds an older value.
        mPending.Changes.insert_or_assign(std::move(name), std::nullopt);
    }
}

void PreferenceStore::DeleteAll() {
    mValues.clear();
    // The back end clears first and then writes Changes, so an entry left here would bring back a
    // value set before DeleteAll.
    mPending.Changes.clear();
    mPending.ClearAll = true;
}

bool PreferenceStore::Flush() {
    if (!HasUnflushedChanges()) return true;
    if (!WriteChanges(mPending)) return false;
    mPending = ChangeSet{};
    return true;
}

std::optional<PreferenceKind> PreferenceStore::GetKind(std::string_view key) const {
    const PreferenceValue* value = Find(key);
    if (value == nullptr) return std::nullopt;
    return KindOf(*value);
}

const PreferenceValue* PreferenceStore::Find(std::string_view key) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? nullptr : &it->second;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(mValues.size());
    for (const auto& [key, value] : mValues) keys.push_back(key);
    return keys;
}

std::optional<std::string> PreferenceStore::KeepAside(std::string_view key, std::string_view reason) {
    const PreferenceValue* value = Find(key);
    if (value == nullptr) return std::nullopt;
    const std::string base = std::string(key) + ".corrupt";
    std::string backup = base;
    // With "Save.corrupt" and "Save.corrupt.2" taken, n goes from 2 to 3 and the backup is
    // "Save.corrupt.3".
    for (int n = 2; HasKey(backup); ++n) backup = base + "." + std::to_string(n);
    Put(backup, PreferenceValue(*value));
    DebugLog::Log("Preferences: the value of \"" + std::string(key) + "\" could not be read (" +
                  std::string(reason) + "); kept it under \"" + backup + "\" before the key is replaced");
    return backup;
}

// Rows must be loaded here before DeleteKey can remove them from storage, as it ignores keys that
// are not in mValues.
void PreferenceStore::LoadStoredValue(std::string key, PreferenceValue value) {
    mValues.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace platform
