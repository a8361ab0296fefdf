#pragma once
// The in-game debug console: a Dear ImGui window with the log, a filter box and a command line.
//
// It collects every DebugLog line from its creation on (the last MAX_LINES), from any thread.
// Commands (also callable as Execute, e.g. from a script): help, clear, pause, resume,
// timescale X, plus any the game adds with AddCommand. A reply is shown in the log.
//
// Call rules: one per engine, owned by whoever opens it (the program), and destroyed before the
// engine. Draw() inside an ImGui frame; it draws nothing while the console is closed.
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;

class DebugConsole {
public:
    static constexpr std::size_t MAX_LINES = 2000;
    using Command = std::function<std::string(const std::vector<std::string>& arguments)>;

    explicit DebugConsole(Engine& engine);
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    bool IsOpen() const { return mOpen; }
    void SetOpen(bool open) { mOpen = open; }
    void Toggle() { mOpen = !mOpen; }

    void Draw();
    // Runs one command line and returns its reply (also written to the log).
    std::string Execute(std::string_view commandLine);
    // Adds or replaces a command; names are matched in lower case.
    void AddCommand(const std::string& name, const std::string& help, Command command);

    std::vector<std::string> Lines() const;
    void ClearLines();

private:
    struct Entry {
        std::string help;
        Command run;
    };
    void AddBuiltInCommands();
    void Append(const std::string& line);

    Engine* mEngine;
    bool mOpen = false;
    int mSinkId = -1;
    mutable std::mutex mMutex;
    std::deque<std::string> mLines;
    std::map<std::string, Entry> mCommands;
    float mTimeScaleBeforePause = 1.0f;
    char mFilter[128] = {};
    char mCommandLine[256] = {};
    bool mScrollToBottom = false;
};

}  // namespace platform
