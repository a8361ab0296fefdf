#pragma once
// How the test ad network behaves: how long the network and each kind of ad take to load, whether
// each kind is available at all, how long a full-screen ad runs and how a rewarded video ends.
//
// Read from a small JSON file (the program's --ads FILE), one object, every member optional:
//   {
//     "initSeconds": 0.1,                                     network set-up time
//     "banner":       {"available": true, "loadSeconds": 0.5},
//     "interstitial": {"available": true, "loadSeconds": 1.0, "seconds": 3.0},
//     "rewarded":     {"available": true, "loadSeconds": 1.0, "seconds": 5.0, "outcome": "finished"}
//   }
// "available": false makes every load of that kind fail ("no fill"). "seconds" is how long the ad
// stays on screen (its countdown); an interstitial then closes itself, a rewarded video closes itself
// and reports "outcome": "finished" (watched to the end) or "skipped" (not watched to the end). Closing
// a full-screen ad with its close button before the countdown ends reports "closed" (not finished).
// Lengths of time are seconds of real time, 0 to MAX_SECONDS.
//
// A member that is missing keeps its default; one of the wrong type or out of range gets one log line
// naming the file and the member, and keeps its default. A file that cannot be used (missing, not a
// regular file, not JSON, nested too deep, not an object) gets one log line and every default.
// Members the network does not know are left alone. Plain values; copy freely.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class RewardedEnd { Finished, Skipped };

struct TestAdSettings {
    static constexpr double MAX_SECONDS = 600.0;

    struct Unit {
        bool Available = true;
        double LoadSeconds = 1.0;
        double Seconds = 0.0;  // on screen (full-screen ads only)
    };

    double InitSeconds = 0.1;
    Unit Banner{true, 0.5, 0.0};
    Unit Interstitial{true, 1.0, 3.0};
    Unit Rewarded{true, 1.0, 5.0};
    RewardedEnd RewardedOutcome = RewardedEnd::Finished;

    static TestAdSettings Read(const std::filesystem::path& file);
    // The same from text; `origin` names it in log lines.
    static TestAdSettings FromText(std::string_view text, std::string_view origin);
};

}  // namespace platform
