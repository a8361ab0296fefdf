/*
 * Mirrors the debug log into a bounded list of lines and runs commands looked up by lower-case
 * name. A typed line goes from the input box to Execute, which logs both the line and the reply;
 * they reach the window through the log sink and Append, like other log output. The mutex guards
 * the lines and the scroll flag, because logging can happen on other threads. The command map and
 * the open state are used without it, so commands should be added and run on the thread that
 * draws.
 */
#include "platform/ui/DebugConsole.h"

#include <imgui.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"
#include "platform/util/FloatChars.h"

namespace platform {
namespace {

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

DebugConsole::DebugConsole(Engine& engine) : mEngine(&engine) {
    // The sink captures this, so the destructor must detach it before the console's memory goes
    // away.
    mSinkId = DebugLog::AttachSink([this](const std::string& line) { Append(line); });
    AddBuiltInCommands();
}

DebugConsole::~DebugConsole() {
    DebugLog::DetachSink(mSinkId);
}

// Runs as part of logging, so code that holds mMutex must not log: the mutex is not recursive and
// the call would come back here.
void DebugConsole::Append(const std::string& line) {
    std::lock_guard lock(mMutex);
    mLines.push_back(line);
    while (mLines.size() > MAX_LINES) mLines.pop_front();
    mScrollToBottom = true;
}

// Returns a copy, so a caller can walk the lines without holding the lock while other threads
// append.
std::vector<std::string> DebugConsole::Lines() const {
    std::lock_guard lock(mMutex);
    return {mLines.begin(), mLines.end()};
}

void DebugConsole::ClearLines() {
    std::lock_guard lock(mMutex);
    mLines.clear();
}

void DebugConsole::AddCommand(const std::string& name, const std::string& help, Command command) {
    // Execute lowers the typed name in the same way, so "Help" and "help" share one entry and a
    // later registration replaces the earlier one.
    mCommands[Lower(name)] = {help, std::move(command)};
}

void DebugConsole::AddBuiltInCommands() {
    AddCommand("help", "lists the commands", [this](const auto&) {
        std::string reply = "Commands:";
        for (const auto& [name, entry] : mCommands) reply += "\n  " + name + " - " + entry.help;
        return reply;
    });
    AddCommand("clear", "empties the console", [this](const auto&) {
        ClearLines();
        return std::string("Console cleared");
    });
    AddCommand("pause", "stops game time (time scale 0)", [this](const auto&) {
        Time& time = mEngine->GetTime();
        // A second pause finds the scale at 0 and keeps the saved value: after 0.5, pause, pause,
        // a resume still restores 0.5.
        if (time.TimeScale() > 0.0f) mTimeScaleBeforePause = time.TimeScale();
        time.SetTimeScale(0.0f);
        return std::string("Paused");
    });
    AddCommand("resume", "restores the time scale from before the pause", [this](const auto&) {
        mEngine->GetTime().SetTimeScale(mTimeScaleBeforePause);
        return "Resumed at time scale " + Number(mTimeScaleBeforePause);
    });
    AddCommand("timescale", "timescale X: sets the time scale (X >= 0)",
               [this](const std::vector<std::string>& args) {
                   float scale = -1.0f;
                   if (args.size() == 1) {
                       const std::string& a = args[0];
                       const auto [end, error] = FromChars(a.data(), a.data() + a.size(), scale);
                       // The whole word must be consumed: "0.5x" parses as 0.5 but stops before
                       // the x, so it falls back to the rejected -1.
                       if (error != std::errc() || end != a.data() + a.size()) scale = -1.0f;
                   }
                   // The negated comparison also rejects NaN, for which >= is false; infinity
                   // needs the separate test.
                   if (!(scale >= 0.0f) || !std::isfinite(scale))
                       return std::string(
                                  "timescale needs one number of at least 0, e.g. 'timescale 0.5'; time "
                                  "scale left at ") +
                              Number(mEngine->GetTime().TimeScale());
                   mEngine->GetTime().SetTimeScale(scale);
                   return "Time scale " + Number(scale);
               });
}

std::string DebugConsole::Execute(std::string_view commandLine) {
    std::vector<std::string> words = SplitWords(commandLine);
    if (words.empty()) return {};
    const std::string name = Lower(words.front());
    words.erase(words.begin());
    // Echoed before the command runs, so the line stands above its reply. The clear command
    // therefore wipes its own echo, and only its reply is left.
    DebugLog::Log("> " + std::string(commandLine));
    auto it = mCommands.find(name);
    const std::string reply = it == mCommands.end()
                                  ? "Unknown command '" + name + "'; type 'help' for the list"
                                  : it->second.run(words);
    if (!reply.empty()) DebugLog::Log(reply);
    return reply;
}

void DebugConsole::Draw() {
    if (!mOpen) return;
    ImGui::SetNextWindowSize(ImVec2(480, 360), ImGuiCond_FirstUseEver);
    // Passing mOpen lets the window's close button close the console.
    if (!ImGui::Begin("Debug console", &mOpen)) {
        ImGui::End();  // Begin and End always pair, even for a collapsed window
        return;
    }
    ImGui::InputTextWithHint("##filter", "filter", mFilter, sizeof(mFilter));
    ImGui::SameLine();
    if (ImGui::Button("Clear")) ClearLines();
    // Height kept free for the command line; the negative child height below leaves that much room
    // under the log.
    const float footer = ImGui::GetStyle().ItemSpacing.y + ImGui::GetFrameHeightWithSpacing();
    ImGui::BeginChild("log", ImVec2(0, -footer), true, ImGuiWindowFlags_HorizontalScrollbar);
    ImGuiTextFilter filter;
    std::snprintf(filter.InputBuf, sizeof(filter.InputBuf), "%s", mFilter);
    filter.Build();
    for (const std::string& line : Lines())
        if (filter.PassFilter(line.c_str())) ImGui::TextUnformatted(line.c_str());
    {
        // The lock covers only the flag. Lines() has released its own lock by now, and Execute
        // further down logs, which needs the mutex again.
        std::lock_guard lock(mMutex);
        if (mScrollToBottom) ImGui::SetScrollHereY(1.0f);
        mScrollToBottom = false;
    }
    ImGui::EndChild();
    if (ImGui::InputTextWithHint("##command", "command (help)", mCommandLine, sizeof(mCommandLine),
                                 ImGuiInputTextFlags_EnterReturnsTrue)) {
        // Copied first because the input buffer is emptied before the command runs.
        const std::string line = mCommandLine;
        mCommandLine[0] = '\0';
        Execute(line);
        // Enter ends the editing, so focus goes back to the previous widget, the command line, for
        // the next command.
        ImGui::SetKeyboardFocusHere(-1);
    }
    ImGui::End();
}

}  // namespace platform
