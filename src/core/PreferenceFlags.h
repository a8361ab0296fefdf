#pragma once
// On/off flags kept in the preference store as integers ("SoundState", "VibrationState",
// "CurrentLevelPassed"). A flag reads as on exactly when the stored integer is 1; an absent key (or
// one that holds text) reads as the flag's default. Writing stores 1 or 0 and flushes.
#include <string_view>

namespace platform {
class PreferenceStore;
}

class PreferenceFlags {
public:
    static bool Read(const platform::PreferenceStore& store, std::string_view key, bool absentMeansOn);
    static void Write(platform::PreferenceStore& store, std::string_view key, bool on);
};
