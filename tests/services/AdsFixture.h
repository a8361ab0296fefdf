#pragma once
// A game with the shared ads manager over the engine's test ad network, as the program sets them up:
// the manager is made (and sets the network up) before the game manager starts and takes it.
// Loads take no time unless a test says otherwise, so a frame or two after Start the banner, an
// interstitial and a rewarded video are ready.
#include <string>
#include <string_view>

#include "core/GameFixture.h"
#include "platform/services/TestAdNetwork.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigManager.h"

class AdsFixture {
public:
    static constexpr const char* APP_KEY = "7c2d95fa0";

    // `settings` for the network, `remoteConfig` for the game; Start runs them.
    explicit AdsFixture(platform::TestAdSettings settings = Instant(), std::string_view remoteConfig = "{}") {
        game.SetRemoteConfig(remoteConfig);
        gm.RemoteConfigManager = &game.Add<Brevan::RemoteConfig::RemoteConfigManager>();
        network.Configure(settings);
        ads = &Brevan::Ads::AdsManager::CreateShared(game.engine, APP_KEY);
        gm.SetCurrentLevelNumberSource([this] { return level; });
    }

    static platform::TestAdSettings Instant() {
        platform::TestAdSettings settings;
        settings.InitSeconds = 0;
        settings.Banner.LoadSeconds = 0;
        settings.Interstitial.LoadSeconds = 0;
        settings.Rewarded.LoadSeconds = 0;
        return settings;
    }

    // Starts the game manager and lets the network set up and load.
    void Start(int frames = 3) {
        game.Start();
        game.engine.StepFrames(frames);
    }

    // Lets `seconds` of real time pass on the 1/60 s clock.
    void Wait(double seconds) { game.engine.AdvanceSeconds(seconds); }

    float TimeScale() const { return game.engine.GetTime().TimeScale(); }

    GameFixture game;
    GameManager& gm = *game.gameManager;
    platform::TestAdNetwork& network = platform::TestAdNetwork::Get(game.engine);
    Brevan::Ads::AdsManager* ads = nullptr;
    int level = 1;
};
