#pragma once
// The seam between the program and what it plays.
//
// The front end (window or headless) owns the engine, the clock, the window, the input and the
// frame loop; a host owns the content: it registers its scenes, loads the first, and answers the
// state dump. HostFactory picks the game's own host (DollClubHost) or the renderer's demo.
//
// Call rules: Start once, before the first frame; DumpState between frames, any number of times.
// The host outlives the engine (it is destroyed after it), so its destructor must not reach into
// the engine or its scenes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "autoplay/BotDumpReader.h"
#include "autoplay/BotView.h"

namespace platform {
class Engine;
}

namespace app {

struct HostContext {
    // Where saved data lives; empty for a headless run without --data-dir, which then saves
    // nothing and reads nothing saved, so that it repeats exactly.
    std::optional<std::filesystem::path> DataFolder;
    // Set when another game holds the data folder (DataFolderLock): why this one saves nothing. The
    // saved game is then only read, and no analytics are written.
    std::optional<std::string> DataFolderShared;
    // --remote-config; empty means "<data folder>/remote-config.json" (or no values without one).
    std::filesystem::path RemoteConfigFile;
    // --ads: how the test ad network behaves (TestAdSettings); empty means its defaults.
    std::filesystem::path AdsSettingsFile;
    // The ad account's application key the settings files chose (empty: none usable).
    std::string AdAppKey;
    bool Headless = false;
    std::uint64_t Seed = 0;
    // The game's data files (levels, ...), found before the host starts; empty for the demo.
    std::filesystem::path ContentFolder;
    // --mechanic: the control mechanic word ("swipe", "tap", "tap-on-time", "other"); empty keeps the
    // content's own.
    std::string Mechanic;
    // --watch: level files are watched and rebuilt in place when they change (LevelFileWatcher).
    bool Watch = false;
};

class GameHost {
public:
    virtual ~GameHost() = default;
    // Short name written into the dump ("demo", "game").
    virtual std::string Name() const = 0;
    virtual void Start(platform::Engine& engine, const HostContext& context) = 0;
    // Adds the host's fields to the dump, after the front end's own (frame, time, scenes, ui).
    virtual void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) = 0;
    // What the autoplay bot looks at before every frame: the dump's members it reads. By default
    // read back from DumpState; the game's host copies them straight from the game instead (the
    // dump costs more than the frame). `view` comes in default-built.
    virtual void ReadBotView(platform::Engine& engine, BotView& view) {
        nlohmann::ordered_json dump;
        DumpState(engine, dump);
        view = BotDumpReader::Read(dump);
    }
    // Between two frames (before each one): work that must not happen inside a frame.
    virtual void BetweenFrames() {}
    // Why a finger put down now would reach nothing (the loading screen is up), or empty.
    virtual std::string InputNotTaken() const { return {}; }
    // True once the host wants the program to end.
    virtual bool WantsQuit() const { return false; }
    // True while the debug console may be shown (the game's remote switch); the front end opens
    // it when this first turns true, and the ` key shows and hides it from then on.
    virtual bool WantsDebugConsole() const { return false; }
};

}  // namespace app
