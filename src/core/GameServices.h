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

    // The program's set-up: the SQLite preference store, the analytics log and the remote-config file
    // in `folder` (which must exist). An empty remoteConfigFile means "<folder>/remote-config.json".
    void OpenDataFolder(const std::filesystem::path& folder,
                        const std::filesystem::path& remoteConfigFile = {});

private:
    std::shared_ptr<platform::PreferenceStore> mPreferences;
    std::shared_ptr<platform::AnalyticsSink> mAnalytics;
    std::shared_ptr<const platform::RemoteConfigSource> mRemoteConfig;
};
