#pragma once
// The preference store: integers and strings by key, the game's only persistent storage.
//
// Values live in memory. Reads never touch storage; Set/Delete change the memory copy and remember
// the key as changed; Flush() hands every change since the last successful Flush to the back end as
// one atomic unit (SqlitePreferenceStore: one SQLite transaction). A change that was never flushed may
// be lost when the process dies; a flushed one is not.
//
// One kind per key: a key holds either an integer or a string. Setting the other kind replaces the
// value (and its kind); reading a key as the kind it does not hold returns the default, like reading
// an absent key. HasKey is true for either kind.
//
// Call rules: main thread only (no locking). Keys are compared byte for byte; any string is a valid
// key. The store owns its values and borrows nothing.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

enum class PreferenceKind { Int, String };

using PreferenceValue = std::variant<int, std::string>;

// "int" or "string", as the prefs tool and log lines print it.
const char* PreferenceKindName(PreferenceKind kind);
PreferenceKind KindOf(const PreferenceValue& value);

class PreferenceStore {
public:
    virtual ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetInt(std::string_view key, int value);
    // The stored integer, or defaultValue when the key is absent or holds a string.
    int GetInt(std::string_view key, int defaultValue = 0) const;

    void SetString(std::string_view key, std::string_view value);
    // The stored string, or defaultValue when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last successful Flush as one atomic unit. Returns true when
    // there was nothing to write or the write succeeded; on failure the back end logs a line and the
    // changes stay pending, so the next Flush tries them again.
    bool Flush();

    // Inspection, for tools and tests.
    std::optional<PreferenceKind> GetKind(std::string_view key) const;
    const PreferenceValue* Find(
        std::string_view key) const;        // nullptr when absent; valid until the next change
    std::vector<std::string> Keys() const;  // sorted byte-wise
    bool HasUnflushedChanges() const { return mPending.ClearAll || !mPending.Changes.empty(); }

    // Why changes cannot be saved now, in words for the player ("the data folder is read-only"), or
    // nothing while saving works. Back ends that cannot fail never say anything.
    virtual std::optional<std::string> SaveProblem() const { return std::nullopt; }

    // Keeps the value of a key that could not be read (a record whose text is not valid) under a
    // backup key beside it, so nothing the player earned is thrown away when the caller replaces it.
    // The backup key is "<key>.corrupt", or "<key>.corrupt.2", ".3", ... when that exists: an earlier
    // backup is never overwritten. Logs one line naming the key, the reason and the backup key.
    // The backup is written by the next Flush, in the same transaction as the replacement value.
    // Returns the backup key, or nothing (and no log) when the key is absent.
    std::optional<std::string> KeepAside(std::string_view key, std::string_view reason);

protected:
    PreferenceStore() = default;

    using ValueMap = std::map<std::string, PreferenceValue, std::less<>>;
    // What Flush hands to the back end: when ClearAll is set every stored key goes first, then each
    // entry of Changes is written (a value) or deleted (nullopt). Changes are sorted by key.
    struct ChangeSet {
        bool ClearAll = false;
        std::map<std::string, std::optional<PreferenceValue>, std::less<>> Changes;
    };

    // Writes the change set atomically: all of it or none. Returns false (after logging) on failure.
    virtual bool WriteChanges(const ChangeSet& changes) = 0;

    // For back ends loading what is already stored: sets a value without marking it changed.
    void LoadStoredValue(std::string key, PreferenceValue value);
    const ValueMap& Values() const { return mValues; }

private:
    void Put(std::string_view key, PreferenceValue value);

    ValueMap mValues;
    ChangeSet mPending;
};

}  // namespace platform
