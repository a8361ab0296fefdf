// bench-links: dollclub_app
// The whole game played by the autoplay bot, headless, in this process (the program's own front
// end, an in-memory store):
//  - AutoplayLevels/N: a fresh game played for N = 1, 5, 10 and 20 levels (each a run, its result
//    panel and a club visit, the bot reading its view of the game every frame); the counter
//    "x_real_time" is the game time played over the wall time taken (start-up included, so N = 1
//    shows the start-up's share and N = 10 and 20 the steady pace), "wall_ms_per_level" the wall
//    time per level;
//  - AutoplayMemory: one game of 200 levels; the peak resident size (VmHWM) and the resident size
//    (VmRSS) of the process as the 10th, 50th, 100th and 200th level is completed (the same point of
//    the loop), in MiB. Flat memory: the peaks stay close. Also the pace of the whole game
//    ("x_real_time") and the mean frame over the four levels up to the 5th and up to the 200th
//    ("frame_ms_at_5", "frame_ms_at_200", their ratio "frame_200_over_5"): a flat frame stays
//    close to 1 as the club fills up. The "_cpu" twins count the game thread's processor time
//    instead of the wall time, which on a shared machine is the steadier figure. The same spans
//    split by the mode the frame began in: run frames ("frame_run_ms_at_N", the track, its result
//    panel and the menu) and club frames ("frame_club_ms_at_N"), the club's share of the span's
//    frames ("club_share_at_N"), and like with like ("run_200_over_5", "club_200_over_5", and their "_cpu" twins): the
//    whole ratio also moves when later levels spend more of their frames in the costlier club.
// Run: autoplay_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/HostFactory.h"
#include "core/Enums.h"

namespace {

// One field of /proc/self/status, in MiB ("VmHWM", "VmRSS"); 0 where there is none.
double StatusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) != 0) continue;
        std::istringstream value(line.substr(field.size() + 1));
        double kib = 0.0;
        value >> kib;
        return kib / 1024.0;
    }
    return 0.0;
}

// The process's memory as each of the levels in `At` was completed.
struct MemoryMarks {
    std::vector<int> At;
    std::vector<double> Peaks;     // VmHWM, MiB
    std::vector<double> Resident;  // VmRSS, MiB
};

// The mean wall time of a frame over the FRAME_SPAN levels that end at each level of `At` (from
// the completion of level At - FRAME_SPAN to that of At), in ms: flat when a frame costs the same
// with a full club as with an empty one.
struct FrameMarks {
    static constexpr int FRAME_SPAN = 4;
    std::vector<int> At;
    std::vector<double> MsPerFrame;
    std::vector<double> CpuMsPerFrame;  // processor time of the game's thread, the same way
    long long Frames = 0;
    int Completed = 0;
    struct Mark {
        long long Frames;
        std::chrono::steady_clock::time_point Wall;
        double CpuMs;
    };
    std::vector<Mark> AtCompletion;  // by level

    // The frames that began in one mode with this many levels completed, and their cost.
    struct ModeCost {
        long long Frames = 0;
        double WallMs = 0.0;
        double CpuMs = 0.0;
    };
    static constexpr std::size_t RUN = 0, CLUB = 1;
    std::vector<std::array<ModeCost, 2>> ByLevel;  // by levels completed, run and club
    struct Pending {
        bool Any = false;
        int Completed = 0;
        std::size_t Mode = RUN;
        std::chrono::steady_clock::time_point Wall;
        double CpuMs = 0.0;
    } Last;  // the frame under way: its cost is known when the bot looks again

    // The frames of one mode over the FRAME_SPAN levels that end at `at`.
    ModeCost Span(int at, std::size_t mode) const {
        ModeCost sum;
        for (int level = at - FRAME_SPAN; level < at; ++level) {
            if (level < 0 || static_cast<std::size_t>(level) >= ByLevel.size()) continue;
            const ModeCost& part = ByLevel[static_cast<std::size_t>(level)][mode];
            sum.Frames += part.Frames;
            sum.WallMs += part.WallMs;
            sum.CpuMs += part.CpuMs;
        }
        return sum;
    }
};

// Processor time of the calling thread (the game's), in ms: on a shared machine the wall time of a
// pinned run still counts the turns other processes take.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The game's host, watching the level number in the view the bot reads every frame.
class MeasuringHost final : public app::GameHost {
public:
    MeasuringHost(std::unique_ptr<app::GameHost> game, MemoryMarks& marks, FrameMarks& frames)
        : mGame(std::move(game)), mMarks(marks), mFrames(frames) {}

    std::string Name() const override { return mGame->Name(); }
    void Start(platform::Engine& engine, const app::HostContext& context) override {
        mGame->Start(engine, context);
    }
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override {
        mGame->DumpState(engine, dump);
    }
    void ReadBotView(platform::Engine& engine, app::BotView& view) override {
        mGame->ReadBotView(engine, view);
        if (!view.GameUp) return;
        const int completed = view.Level - 1;
        NoteFrame(completed);
        NoteMode(completed, view.Mode == GameTypes::Idle ? FrameMarks::CLUB : FrameMarks::RUN);
        const std::size_t next = mMarks.Peaks.size();
        if (next < mMarks.At.size() && completed >= mMarks.At[next]) {
            mMarks.Peaks.push_back(StatusMiB("VmHWM"));
            mMarks.Resident.push_back(StatusMiB("VmRSS"));
        }
    }
    void BetweenFrames() override { mGame->BetweenFrames(); }
    bool WantsQuit() const override { return mGame->WantsQuit(); }
    bool WantsDebugConsole() const override { return mGame->WantsDebugConsole(); }

private:
    // Called once a frame (the bot looks before every frame).
    void NoteFrame(int completed) {
        ++mFrames.Frames;
        if (completed <= mFrames.Completed && !mFrames.AtCompletion.empty()) return;
        mFrames.Completed = completed;
        const FrameMarks::Mark now{mFrames.Frames, std::chrono::steady_clock::now(), ThreadCpuMs()};
        mFrames.AtCompletion.resize(static_cast<std::size_t>(completed) + 1, now);
        for (int at : mFrames.At) {
            if (at != completed || at <= FrameMarks::FRAME_SPAN) continue;
            const FrameMarks::Mark& then =
                mFrames.AtCompletion[static_cast<std::size_t>(at - FrameMarks::FRAME_SPAN)];
            const auto frames = static_cast<double>(now.Frames - then.Frames);
            mFrames.MsPerFrame.push_back(
                std::chrono::duration<double, std::milli>(now.Wall - then.Wall).count() / frames);
            mFrames.CpuMsPerFrame.push_back((now.CpuMs - then.CpuMs) / frames);
        }
    }

    // Charges the frame that just ended to the mode and level it began in.
    void NoteMode(int completed, std::size_t mode) {
        FrameMarks::Pending& last = mFrames.Last;
        const FrameMarks::Pending now{true, completed, mode, std::chrono::steady_clock::now(), ThreadCpuMs()};
        if (last.Any) {
            const auto level = static_cast<std::size_t>(last.Completed);
            if (mFrames.ByLevel.size() <= level) mFrames.ByLevel.resize(level + 1);
            FrameMarks::ModeCost& cost = mFrames.ByLevel[level][last.Mode];
            ++cost.Frames;
            cost.WallMs += std::chrono::duration<double, std::milli>(now.Wall - last.Wall).count();
            cost.CpuMs += now.CpuMs - last.CpuMs;
        }
        last = now;
    }

    std::unique_ptr<app::GameHost> mGame;
    MemoryMarks& mMarks;
    FrameMarks& mFrames;
};

struct Played {
    int Status = -1;
    double GameSeconds = 0.0;
    int LevelsCompleted = 0;
};

// Plays `levels` levels; the host maker may wrap the game's host.
Played Play(int levels, app::App::HostMaker makeHost = {}) {
    app::AppOptions options;
    std::string error;
    const std::vector<std::string> args = {"--headless", "--autoplay", "--levels", std::to_string(levels),
                                           "--dump",     "--seed",     "5"};
    Played played;
    if (!app::AppOptions::Parse(args, options, error)) return played;
    std::ostringstream out, err;
    app::App program(options, out, err, std::move(makeHost));
    played.Status = program.Run();
    std::istringstream lines(out.str());
    std::string last;
    for (std::string line; std::getline(lines, line);) last = line;
    const auto dump = nlohmann::json::parse(last, nullptr, false);
    if (dump.is_object()) {
        played.GameSeconds = dump.value("time", 0.0);
        played.LevelsCompleted = dump["autoplay"].value("levelsCompleted", 0);
    }
    return played;
}

void AutoplayLevels(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const Played played = Play(levels);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (played.Status != 0 || played.LevelsCompleted != levels) {
            state.SkipWithError("the bot did not complete its levels");
            return;
        }
        gameSeconds += played.GameSeconds;
    }
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
    state.counters["wall_ms_per_level"] =
        wallSeconds * 1000.0 / (static_cast<double>(levels) * static_cast<double>(state.iterations()));
}
BENCHMARK(AutoplayLevels)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The run and club frames of each span apart, and each against its own kind at the first span.
void ReportModes(benchmark::State& state, const FrameMarks& frames, const std::vector<int>& frameAt) {
    const char* names[] = {"run", "club"};
    for (std::size_t mode : {FrameMarks::RUN, FrameMarks::CLUB}) {
        std::vector<double> wall, cpu;
        for (int at : frameAt) {
            const FrameMarks::ModeCost cost = frames.Span(at, mode);
            const double count = static_cast<double>(std::max<long long>(cost.Frames, 1));
            const std::string suffix = "_at_" + std::to_string(at);
            state.counters[std::string("frame_") + names[mode] + "_ms" + suffix] = cost.WallMs / count;
            state.counters[std::string("frame_") + names[mode] + "_cpu_ms" + suffix] = cost.CpuMs / count;
            if (mode == FrameMarks::CLUB) {
                const double all = static_cast<double>(cost.Frames + frames.Span(at, FrameMarks::RUN).Frames);
                state.counters["club_share" + suffix] = static_cast<double>(cost.Frames) / std::max(all, 1.0);
            }
            wall.push_back(cost.WallMs / count);
            cpu.push_back(cost.CpuMs / count);
        }
        const std::string span = std::to_string(frameAt.back()) + "_over_" + std::to_string(frameAt.front());
        state.counters[std::string(names[mode]) + "_" + span] = wall.front() > 0.0 ? wall.back() / wall.front() : 0.0;
        state.counters[std::string(names[mode]) + "_cpu_" + span] = cpu.front() > 0.0 ? cpu.back() / cpu.front() : 0.0;
    }
}

void AutoplayMemory(benchmark::State& state) {
    constexpr int LAST_MARK = 200;
    const std::vector<int> at = {10, 50, 100, LAST_MARK};
    const std::vector<int> frameAt = {5, LAST_MARK};
    for (auto _ : state) {
        MemoryMarks marks{at, {}, {}};
        FrameMarks frames;
        frames.At = frameAt;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        const Played played = Play(LAST_MARK, [&marks, &frames](const app::AppOptions& options) {
            return std::make_unique<MeasuringHost>(app::CreateHost(options), marks, frames);
        });
        const double wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpuSeconds = (ThreadCpuMs() - cpuStart) / 1e3;
        if (played.Status != 0 || played.LevelsCompleted != LAST_MARK || marks.Peaks.size() != at.size() ||
            frames.MsPerFrame.size() != frameAt.size()) {
            state.SkipWithError("the bot did not complete its levels");
            return;
        }
        state.counters["x_real_time"] = played.GameSeconds / wallSeconds;
        state.counters["x_real_time_cpu"] = played.GameSeconds / cpuSeconds;
        for (std::size_t i = 0; i < frameAt.size(); ++i) {
            state.counters["frame_ms_at_" + std::to_string(frameAt[i])] = frames.MsPerFrame[i];
            state.counters["frame_cpu_ms_at_" + std::to_string(frameAt[i])] = frames.CpuMsPerFrame[i];
        }
        state.counters["frame_200_over_5"] = frames.MsPerFrame[1] / frames.MsPerFrame[0];
        ReportModes(state, frames, frameAt);
        state.counters["frame_cpu_200_over_5"] = frames.CpuMsPerFrame[1] / frames.CpuMsPerFrame[0];
        for (std::size_t i = 0; i < at.size(); ++i) {
            state.counters["peak_MiB_at_" + std::to_string(at[i])] = marks.Peaks[i];
            state.counters["resident_MiB_at_" + std::to_string(at[i])] = marks.Resident[i];
        }
    }
}
BENCHMARK(AutoplayMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
