#pragma once
// Live level editing (--watch): while the game runs, the level files of the active and the
// preloaded slot are watched on disk (FileWatcher, polled every 0.25 s of real time). When one
// changes it is read and checked again, between two frames:
//   - a file without problems becomes the slot's level; if it is the level being played (and the
//     game is not in the club) the run restarts from its start with the new track, through the
//     game's own reset to the main menu. Money and saved data are not touched.
//   - a file with a problem is not used: the slot keeps its old level, and the checker's message
//     ("levels/level01.json: ground: ...") goes to the log and to the notice on screen
//     (GameOverlayBuilder::WATCH_PROBLEM_PANEL) until a good version is read.
// The notice and the counters are the same whichever front end runs; a headless run polls by its
// virtual clock, so a test that rewrites a file between frames repeats exactly.
//
// Lifetime: owned by the program's host; it finds the level manager anew at every call, so it
// holds nothing of the scenes. Call BetweenFrames on the main thread, never inside a frame.
#include <filesystem>
#include <string>

#include "platform/assets/FileWatcher.h"

class Level;

namespace platform {
class Engine;
}

class LevelFileWatcher {
public:
    static constexpr const char* LOG_PREFIX = "Level watch: ";

    explicit LevelFileWatcher(platform::Engine& engine) : mEngine(engine) {}

    // Looks at the watched files when a poll is due and applies what changed.
    void BetweenFrames();

    int Reloads() const { return mReloads; }
    // The checker's message for the last file that could not be used; empty once a good one is read.
    const std::string& LastProblem() const { return mLastProblem; }

private:
    void Apply(Level& slot, bool active);
    void ShowProblem(const std::string& message);

    platform::Engine& mEngine;
    platform::FileWatcher mFiles;
    int mReloads = 0;
    std::string mLastProblem;
};
