#pragma once
// The engine-layer services the game reads and writes through: the preference store, the analytics
// sink and the remote-configuration source. One per engine (an engine service, so tests with their
// own engines never share one).
//
// The program sets them up before the game scene loads, either one by one or all from the data
// folder (OpenDataFolder). Whatever was not set falls back to something harmless: an in-memory
// preference store (with one log line, since nothing of that run is saved), no analytics (events are
// dropped) and a remote-configuration source with no values (every key takes its default).
//
// Ownership: shared with whoever set them; they live at least as long as the engine.
// Call rules: main thread only. Set before the game manager starts; changing them mid-run is not
// supported (managers read the source once and may keep the store's values in memory).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/AnalyticsSink.h"
#include "platform/services/RemoteConfigSource.h"
#include "platform/storage/PreferenceStore.h"

namespace platform {
class Engine;
}

class GameServices {
public:
    static GameServices& Of(platform::Engine& engine);

    void SetPreferenceStore(std::shared_ptr<platform::PreferenceStore> store) {
        mPreferences = std::move(store);
        mPreferencesByDefault = false;
    }
    // The store; an in-memory one is made on first use when none was set.
    platform::PreferenceStore& Preferences();

    void SetAnalyticsSink(std::shared_ptr<platform::AnalyticsSink> sink) { mAnalytics = std::move(sink); }
    // nullptr when no sink was set: reports are then dropped.
    platform::AnalyticsSink* Analytics() const { return mAnalytics.get(); }

    void SetRemoteConfigSource(std::shared_ptr<const platform::RemoteConfigSource> source) {
        mRemoteConfig = std::move(source);
    }
    // The source; one with no values when none was set.
    const platform::RemoteConfigSource& RemoteConfig();

    // Why progress cannot be saved, in words for the player, or nothing while it can: the store's own
    // SaveProblem (a read-only folder, a full disk), the reason given to SetUnsavedReason, or, for a
    // run given no store at all (tests, headless runs without a data folder), that nothing is saved.
    std::optional<std::string> SaveProblem();
    // The same, but only when the player should be told on screen: the run was meant to save (a
    // store was set up, or setting one up failed). A run without a store by design shows nothing.
    std::optional<std::string> SaveProblemToShow();
    // The program meant to save but could not set up a store (the data folder cannot be used).
    void SetUnsavedReason(std::string reason) { mUnsavedReason = std::move(reason); }

    // The program's set-up: the SQLite preference store, the analytics log and the remote-config file
    // in `folder` (which must exist). An empty remoteConfigFile means "<folder>/remote-config.json".
    // `sharedBecause` set: another game is using the folder; the store is only read (its progress
    // shown, SaveProblem says why nothing is saved) and no analytics are written.
    void OpenDataFolder(const std::filesystem::path& folder,
                        const std::filesystem::path& remoteConfigFile = {},
                        const std::optional<std::string>& sharedBecause = std::nullopt);

private:
    std::shared_ptr<platform::PreferenceStore> mPreferences;
    bool mPreferencesByDefault = false;  // the in-memory store made because none was set
    std::optional<std::string> mUnsavedReason;
    std::shared_ptr<platform::AnalyticsSink> mAnalytics;
    std::shared_ptr<const platform::RemoteConfigSource> mRemoteConfig;
};
