#pragma once
// A scripted visit of the idle club after level 1, for tests that play the program and then look at
// what it stored: the script pieces (the level and its result, walks of the overdog), a data folder
// with savings in it, and the club's records read back strictly from the store.
//
// The walks follow content/club.json: the overdog comes in at the club's (0, 0.5), the stage unit 4
// stands 2.8 m right and 3.7 m ahead of it, the dance unit 2 at (-4, 4), the dance unit 3 at
// (-1.5, 4), the exit 2 m behind the start; the overdog walks 6 m a second.
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "club/OverdogData.h"
#include "club/UnitsData.h"
#include "core/PlayerData.h"
#include "core/TipBoxData.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/SqlitePreferenceStore.h"

namespace app::test_support {

inline const char* const CLUB_AREA_KEYS[] = {"Dance", "Stage", "Bar", "HotTub"};

// Level 1 from the menu to its result (about 32 s after the start), "No, thanks", and the 2 s until
// the club is entered; then one dump, printed in the club.
inline std::string LevelOneIntoTheClub() {
    return "wait 2\n"
           "swipe 540 900 540 1500\n"
           "wait 3.5\n"
           "drag 540 900 600 900 0.3\n"
           "wait 27\n"
           "tap 540 320\n"
           "wait 4\n"
           "dump\n";
}

// The overdog walks with the joystick held at (dx, dy) for the given seconds, then stands.
inline std::string Walk(float dx, float dy, float seconds) {
    std::ostringstream script;
    script << "joystick " << dx << ' ' << dy << "\nwait " << seconds << "\njoystick release\n";
    return script.str();
}

// From the club's entrance onto the stage unit 4, standing there `stay` seconds.
inline std::string OntoStageUnit4(float stay) {
    std::ostringstream wait;
    wait << "wait " << stay << '\n';
    return Walk(0.6f, 0.8f, 0.75f) + wait.str();
}

inline std::filesystem::path StoreFile(const std::filesystem::path& dataFolder) {
    return dataFolder / platform::SqlitePreferenceStore::DEFAULT_FILE_NAME;
}

// A data folder whose player has `money` saved and is about to play level 1; `carried` dolls ride
// on the overdog already.
inline void PrepareSavings(const std::filesystem::path& dataFolder, int money, const OverdogData* carried = nullptr) {
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    platform::SqlitePreferenceStore store(StoreFile(dataFolder));
    PlayerData player = PlayerData::FirstRun();
    player.CoinCount = money;
    store.SetString("PlayerData", platform::ToJson(player));
    if (carried) store.SetString("OverdogData", platform::ToJson(*carried));
    store.Flush();
}

// Everything the club keeps, read back from the store file. `problem` names the first record that is
// missing where it must be, or does not parse completely.
struct StoredClub {
    std::optional<std::string> problem;
    PlayerData player;
    std::vector<UnitsData> areas;  // in CLUB_AREA_KEYS order; an area never saved has no records
    OverdogData overdog;
    TipBoxData tipBox;
    std::vector<std::string> keys;
    std::optional<std::filesystem::path> movedAside;

    int Deposits() const {
        int sum = 0;
        for (const UnitsData& area : areas)
            for (const UnitData& unit : area.Data) sum += unit.DepositedPrice;
        return sum;
    }
};

template <typename Record>
bool ReadRecord(platform::PreferenceStore& store, const std::string& key, Record& record, bool required,
                std::optional<std::string>& problem) {
    if (!store.HasKey(key)) {
        if (required && !problem) problem = key + " is missing";
        return !required;
    }
    platform::JsonReadReport report;
    if (!platform::FromJson(store.GetString(key), record, &report) || !report.Unread.empty()) {
        if (!problem) problem = key + " does not parse: " + store.GetString(key);
        return false;
    }
    return true;
}

inline StoredClub ReadStoredClub(const std::filesystem::path& dataFolder) {
    StoredClub club;
    platform::SqlitePreferenceStore store(StoreFile(dataFolder));
    club.movedAside = store.MovedAsideTo();
    if (club.movedAside) club.problem = "the store was not readable and was moved aside";
    club.keys = store.Keys();
    ReadRecord(store, "PlayerData", club.player, true, club.problem);
    for (const char* key : CLUB_AREA_KEYS) {
        UnitsData units;
        ReadRecord(store, key, units, false, club.problem);
        club.areas.push_back(units);
    }
    ReadRecord(store, "OverdogData", club.overdog, false, club.problem);
    ReadRecord(store, "TipBoxData", club.tipBox, false, club.problem);
    return club;
}

}  // namespace app::test_support
