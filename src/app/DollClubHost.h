#pragma once
// The game itself: the loading scene, then the game scene with the GameManager and its managers.
//
// Start registers "scnLoading" and "scnGame" (the content builders), connects the game's services
// and loads "scnLoading"; its SceneLoader fills the bar and loads "scnGame" on top. The loading
// scene goes once the first level's content has loaded (or failed to: the menu must show).
// Content comes from the content folder found by the program (HostContext::ContentFolder): the
// levels as assets, the doll's layout (doll.json, read once at start-up so the "Doll" template is
// registered before the first level's content is built) and the game options.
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
//   "levelIdentifier" the level identifier of the active slot (slot + 1; 0 before the first set-up)
//   "activeSlot"    LevelManager's active slot index (-1 before the first set-up)
//   "nextSlot"      the slot preloaded for the following level (-1 before the first set-up)
//   "currentLevelPassed"  the saved current-level-passed flag
//   "levelSlots"    per slot: "unloaded", "loading", "loaded", "active" or "failed"
//   "money"         PlayerManager.GetTotalCoinCount()
//   "sound"         sound on
//   "vibration"     vibration on
//   "paused"        the global time scale is 0
//   "panels"        the interface's panels on screen, by name ("MainMenu", "Hud", "Settings", ...),
//                   in the order of the panel list
//   "debugConsole"  the remote switch turned the debug console on
//   "mechanic"      GameOptions.GameMechanic name ("Swipe", "Tap", "TapOnTime", "Other")
//   "interactable"  the run accepts input (InputManager.Interactable)
//   "camera"        {option: the set-up asked for last, position: [x, y, z] of the main camera,
//                   fov: its field of view}
//   "hud"           {money: the amount the HUD shows, slider: the score slider's value}
//   "steering"      {last, total, count}: the steering values drags have handed to the doll
//   "doll"          once a level is active: its doll (DollDump: position, hp, parts, looks, run)
//
// The game options come from game-options.json in the content folder (GameOptionsContent), with
// --mechanic overriding the mechanic.
//   "ads"           {"banner": {"loaded", "shown", "height"}, "interstitialsShown", "rewardedShown",
//                   "rewardedOutcome", "allAdsDeactivated", "idleTimer"} (see AdsDump)
//   "watch"         {"enabled": --watch, "reloads": level files rebuilt in place, "lastProblem": the
//                   checker's message for the last rewritten file that could not be used, or null}
//                   (after "ads", before "doll")
//
// Ads: Start sets the test ad network up (its settings from --ads, the application key the program
// read from the settings files, AdsAppKey) with the shared ads manager and the network's screen,
// both in the surviving scene, before the loading scene loads; the game manager takes that manager
// at start-up.
//
// Lifetime: Start once; the host outlives the engine and never reaches into it after the run.
#include <filesystem>
#include <memory>

#include "app/GameHost.h"
#include "content/GameOptionsContent.h"
#include "platform/ui/ComponentLink.h"

class DebuggingManager;
class GameManager;
class LevelFileWatcher;

namespace app {

class DollClubHost final : public GameHost {
public:
    std::string Name() const override { return "game"; }
    void Start(platform::Engine& engine, const HostContext& context) override;
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override;
    void ReadBotView(platform::Engine& engine, BotView& view) override;
    // The game's DebuggingManager switched the console on ("IsVorpexOn").
    bool WantsDebugConsole() const override;
    // While the loading screen is up the game's scene (and its menu) is not there to be touched.
    std::string InputNotTaken() const override;
    // --watch: the level files are looked at between frames (LevelFileWatcher).
    void BetweenFrames() override;
    DollClubHost();
    ~DollClubHost() override;

private:
    void DumpMembers(platform::Engine& engine, nlohmann::ordered_json& dump);
    void OpenServices(platform::Engine& engine, const HostContext& context);
    // Registers the "Doll" template built to content/doll.json (the built-in layout when the file
    // cannot be read; a bad member keeps its built-in value, with a log line).
    static void RegisterDoll(platform::Engine& engine, const std::filesystem::path& contentFolder);
    static GameOptionsContent GameOptionsFor(const HostContext& context);
    void RegisterScenes(platform::Engine& engine, const GameOptionsContent& options);
    void StartAds(platform::Engine& engine, const HostContext& context);

    platform::Engine* mEngine = nullptr;
    std::unique_ptr<LevelFileWatcher> mWatcher;
    mutable platform::ComponentLink<DebuggingManager> mDebugging;
    platform::ComponentLink<GameManager> mGame;  // the bot's view reads it every frame
};

}  // namespace app
