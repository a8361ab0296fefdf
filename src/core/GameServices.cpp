/*
 * Hands out one engine's preference store and remote-configuration source, making a fallback on
 * first request when none was set. OpenDataFolder replaces both with ones backed by files.
 * mPreferencesByDefault marks the store as the fallback, and the save-problem queries use it to
 * tell a run that was never given a store from one whose store reports trouble.
 */
#include "core/GameServices.h"

#include <cstdlib>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/services/FileAnalyticsSink.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/util/DebugLog.h"

GameServices& GameServices::Of(platform::Engine& engine) {
    return engine.GetOrAddService<GameServices>();
}

platform::PreferenceStore& GameServices::Preferences() {
    if (!mPreferences) {
        platform::DebugLog::Log(
            "Game services: no preference store was set up; progress of this run is kept "
            "in memory only and not saved");
        mPreferences = std::make_shared<platform::MemoryPreferenceStore>();
        mPreferencesByDefault = true;
    }
    // The reference stays valid only while something owns this store; setting another one drops
    // the ownership held here.
    return *mPreferences;
}

std::optional<std::string> GameServices::SaveProblem() {
    // A reason given by the program wins over whatever the store itself would report.
    if (mUnsavedReason) return mUnsavedReason;
    // The flag is tested too, because after the first Preferences() call the pointer is set
    // although nothing is saved.
    if (!mPreferences || mPreferencesByDefault)
        return std::string("no data folder was set up: nothing is saved");
    return mPreferences->SaveProblem();
}

std::optional<std::string> GameServices::SaveProblemToShow() {
    if (!mUnsavedReason && (!mPreferences || mPreferencesByDefault)) return std::nullopt;
    return SaveProblem();
}

const platform::RemoteConfigSource& GameServices::RemoteConfig() {
    if (!mRemoteConfig) mRemoteConfig = std::make_shared<const platform::RemoteConfigSource>();
    return *mRemoteConfig;
}

namespace {

// The kill soak's hook (scripts/kill-soak.sh): DOLLCLUB_TEST_KILL_AFTER_COMMIT=N ends the game with
// SIGKILL right after its Nth commit to the store; unset or not a positive number, never.
int KillAfterCommitForTests() {
    const char* text = std::getenv("DOLLCLUB_TEST_KILL_AFTER_COMMIT");
    if (text == nullptr) return 0;
    char* end = nullptr;
    const long commits = std::strtol(text, &end, 10);
    // Trailing characters reject the whole text, so "12x" gives 0, not 12; empty text parses as 0
    // and also means never. The upper bound keeps the cast below from changing the value.
    if (*end != '\0' || commits <= 0 || commits > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(commits);
}

}  // namespace

void GameServices::OpenDataFolder(const std::filesystem::path& folder,
                                  const std::filesystem::path& remoteConfigFile,
                                  const std::optional<std::string>& sharedBecause) {
    platform::SqlitePreferenceStore::Options options;
    options.ReadOnlyBecause = sharedBecause;
    options.KillAfterCommit = KillAfterCommitForTests();
    mPreferences = std::make_shared<platform::SqlitePreferenceStore>(
        folder / platform::SqlitePreferenceStore::DEFAULT_FILE_NAME, options);
    // Clears the mark an earlier Preferences() call may have left; otherwise SaveProblem would
    // never ask the new store.
    mPreferencesByDefault = false;
    // The game holding the folder writes its log; two appending would mix their sessions.
    if (!sharedBecause)
        mAnalytics = std::make_shared<platform::FileAnalyticsSink>(
            folder / platform::FileAnalyticsSink::DEFAULT_FILE_NAME);
    const std::filesystem::path configFile = remoteConfigFile.empty()
                                                 ? folder / platform::RemoteConfigSource::DEFAULT_FILE_NAME
                                                 : remoteConfigFile;
    mRemoteConfig = std::make_shared<const platform::RemoteConfigSource>(configFile);
}
