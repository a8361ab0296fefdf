#pragma once
// The game itself: the loading scene, then the game scene with the GameManager and its managers.
//
// Start registers "scnLoading" and "scnGame" (the content builders), connects the game's services
// and loads "scnLoading"; its SceneLoader fills the bar and loads "scnGame" on top. The loading
// scene goes LOADING_LINGER_SECONDS (real time) after the game scene is up.
//
// Services: with a data folder, the saved game, the analytics log and the remote configuration
// come from it (GameServices::OpenDataFolder; --remote-config overrides the file). Without one (a
// headless run without --data-dir) the game keeps an in-memory store, so such runs repeat exactly;
// --remote-config is still read.
//
// Dump members, after the front end's own:
//   "loading"       the percentage the loading scene shows (while it is loaded)
//   and, once the game manager exists:
//   "mode"          GameType name ("InGame", "Idle")
//   "character"     CharacterType name ("Player", "Overdog")
//   "level"         the level number being played
//   "money"         PlayerManager.GetTotalCoinCount()
//   "sound"         sound on
//   "vibration"     vibration on
//   "paused"        the global time scale is 0
//   "panels"        the game scene's interface roots that are shown, in drawing order (the
//                   overlay canvas for now)
//   "debugConsole"  the remote switch turned the debug console on
//   "ads"           {"banner": {"loaded", "shown", "height"}, "interstitialsShown", "rewardedShown",
//                   "rewardedOutcome", "allAdsDeactivated", "idleTimer"} (see AdsDump)
//
// Ads: Start sets the test ad network up (its settings from --ads, the application key the program
// read from the settings files, AdsAppKey) with the shared ads manager and the network's screen,
// both in the surviving scene, before the loading scene loads; the game manager takes that manager
// at start-up.
//
// Lifetime: Start once; the host outlives the engine and never reaches into it after the run.
#include "app/GameHost.h"
#include "platform/ui/ComponentLink.h"

class DebuggingManager;

namespace app {

class DollClubHost final : public GameHost {
public:
    static constexpr float LOADING_LINGER_SECONDS = 0.5f;

    std::string Name() const override { return "game"; }
    void Start(platform::Engine& engine, const HostContext& context) override;
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override;
    // The game's DebuggingManager switched the console on ("IsVorpexOn").
    bool WantsDebugConsole() const override;

private:
    void OpenServices(platform::Engine& engine, const HostContext& context);
    void RegisterScenes(platform::Engine& engine);
    void StartAds(platform::Engine& engine, const HostContext& context);

    platform::Engine* mEngine = nullptr;
    mutable platform::ComponentLink<DebuggingManager> mDebugging;
};

}  // namespace app
