// The bot plays the whole loop many times over (run, result, club, next run) from a fresh game
// with a saved-data folder: it never crashes or stalls, the money never goes below zero, and at the
// end every record in the store reads back as what the game writes.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "AppTestSupport.h"
#include "core/Enums.h"

using app::test_support::DumpLines;
using app::test_support::RunProgram;
using app::test_support::TempFolder;
using nlohmann::json;

namespace {

// Under the sanitizers (a debug build many times slower) a shorter stretch of the same loop.
#if defined(__SANITIZE_ADDRESS__)
constexpr int LOOPS = 3;
#else
constexpr int LOOPS = 50;
#endif
// The overdog carries three dolls at most; the tip box holds 500 at most (the built-in tuning).
constexpr int MOST_CARRIED = 3;
constexpr int TIP_BOX_CAPACITY = 500;

bool IsWhole(const json& value, long long low, long long high) {
    return value.is_number_integer() && value.get<long long>() >= low && value.get<long long>() <= high;
}

template <typename Enum>
long long Last() {
    return static_cast<long long>(Enum::MAX) - 1;
}

// A stored doll: its body chunks and hair, as the doll serialiser writes them (every value one of
// its enumeration's; no hair and no garment are -1).
void ExpectDoll(const json& doll, const std::string& where) {
    ASSERT_TRUE(doll.is_object()) << where;
    ASSERT_TRUE(doll.contains("BodyChunks") && doll["BodyChunks"].is_array()) << where << doll;
    for (const json& chunk : doll["BodyChunks"]) {
        ASSERT_TRUE(chunk.is_object()) << where << chunk;
        EXPECT_TRUE(chunk.value("isActive", json()).is_boolean()) << where << chunk;
        EXPECT_TRUE(IsWhole(chunk.value("CurrentBodyPart", json()), 0, Last<BodyParts>())) << where << chunk;
        EXPECT_TRUE(IsWhole(chunk.value("BodyPartArea", json()), 0, Last<BodyPartArea>())) << where << chunk;
        EXPECT_TRUE(IsWhole(chunk.value("ClothType", json()), -1, Last<ClothType>())) << where << chunk;
        EXPECT_TRUE(IsWhole(chunk.value("SkinTone", json()), 0, Last<SkinTone>())) << where << chunk;
        EXPECT_TRUE(IsWhole(chunk.value("DirtType", json()), 0, Last<DirtType>())) << where << chunk;
        EXPECT_TRUE(chunk.value("BlendShapeValue", json()).is_number()) << where << chunk;
    }
    EXPECT_TRUE(IsWhole(doll.value("HairType", json()), -1, Last<HairType>())) << where << doll;
    EXPECT_TRUE(IsWhole(doll.value("HairColor", json()), 0, Last<HairColors>())) << where << doll;
}

// One area's units: purchase state, deposit, the doll's life and the doll itself.
void ExpectUnits(const json& units, const std::string& area) {
    ASSERT_TRUE(units.is_object() && units.contains("Data") && units["Data"].is_array()) << area << units;
    ASSERT_FALSE(units["Data"].empty()) << area;
    for (const json& unit : units["Data"]) {
        const std::string where = area + " unit " + unit.dump().substr(0, 80);
        EXPECT_TRUE(IsWhole(unit.value("UnlockState", json()), 0, 4)) << where;
        EXPECT_TRUE(IsWhole(unit.value("DepositedPrice", json()), 0, 1000000)) << where;
        EXPECT_TRUE(IsWhole(unit.value("RemainingHp", json()), 0, 10)) << where;
        ASSERT_TRUE(unit.value("HasDoll", json()).is_boolean()) << where;
        ASSERT_TRUE(unit.value("IsDeath", json()).is_boolean()) << where;
        if (unit["HasDoll"].get<bool>()) {
            EXPECT_EQ(unit["UnlockState"], 3) << "a doll only in a bought unit: " << where;
            ExpectDoll(unit["DollData"], where);
        }
    }
}

TEST(AutoplayLoopTest, ManyWholeLoopsLeaveAValidStoreAndNeverNegativeMoney) {
    TempFolder folder;
    const std::string data = folder.Path().string();
    const auto run =
        RunProgram({"--headless", "--autoplay", "--levels", std::to_string(LOOPS), "--dump", "--seed", "11",
                    "--frames", std::to_string(LOOPS * 6000), "--data-dir", data});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = DumpLines(run.out);
    ASSERT_EQ(dumps.size(), 1u) << run.out;
    const json& dump = dumps.back();
    const json& bot = dump["autoplay"];
    ASSERT_EQ(bot["levelsCompleted"], LOOPS) << "stalled before the end: " << bot;
    EXPECT_EQ(bot["clubVisits"], LOOPS) << bot;
    ASSERT_TRUE(bot["lowestMoney"].is_number()) << bot;
    EXPECT_GE(bot["lowestMoney"].get<long long>(), 0);
    EXPECT_GE(dump["money"].get<long long>(), 0);
    // Over that many visits the club fills: dolls go into units, money and the tip box are taken.
    EXPECT_GE(bot["dollsPlaced"].get<int>(), LOOPS / 2) << bot;
    EXPECT_GE(bot["unitsBought"].get<int>(), 1) << bot;
    EXPECT_GT(bot["pilesPicked"].get<int>(), 0) << bot;
    EXPECT_GE(bot["tipBoxClaims"].get<int>(), LOOPS / 4) << bot;
    if (LOOPS >= 4) {
        EXPECT_GT(bot["tipNotesPicked"].get<int>(), 0) << bot;
    }

    // The store: one line per key, "KEY<tab>TYPE<tab>VALUE".
    const auto listed = RunProgram({"prefs", "--data-dir", data, "list"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::set<std::string> keys;
    std::istringstream lines(listed.out);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t'), second = line.find('\t', tab + 1);
        ASSERT_NE(second, std::string::npos) << line;
        const std::string key = line.substr(0, tab), type = line.substr(tab + 1, second - tab - 1);
        const std::string text = line.substr(second + 1);
        SCOPED_TRACE(key);
        keys.insert(key);
        if (key == "CurrentLevelPassed" || key == "SoundState" || key == "VibrationState") {
            EXPECT_EQ(type, "int");
            EXPECT_TRUE(text == "0" || text == "1") << text;
            continue;
        }
        ASSERT_EQ(type, "string") << line;
        const json record = json::parse(text, nullptr, false);
        ASSERT_FALSE(record.is_discarded()) << "not JSON: " << text;
        if (key == "PlayerData") {
            EXPECT_EQ(record.value("CoinCount", json()), dump["money"])
                << "the stored money is the money shown";
            EXPECT_EQ(record.value("LevelNumber", json()), dump["level"]);
            EXPECT_TRUE(record.value("PlayerPurchaseData", json()).is_array());
        } else if (key == "TipBoxData") {
            EXPECT_TRUE(IsWhole(record.value("CurrentTipValue", json()), 0, TIP_BOX_CAPACITY)) << record;
            EXPECT_EQ(record["CurrentTipValue"], dump["tipBox"]["value"]);
        } else if (key == "OverdogData") {
            ASSERT_TRUE(record.value("Dolls", json()).is_array()) << record;
            EXPECT_LE(record["Dolls"].size(), static_cast<std::size_t>(MOST_CARRIED));
            EXPECT_EQ(record["Dolls"].size(), dump["overdog"]["dolls"].get<std::size_t>());
            for (const json& doll : record["Dolls"]) ExpectDoll(doll, "carried");
        } else if (key == "Dance" || key == "Stage" || key == "Bar" || key == "HotTub") {
            ExpectUnits(record, key);
        } else if (key == "DollData") {
            ExpectDoll(record, key);
        } else {
            ADD_FAILURE() << "a key the game does not write (a record kept aside?): " << line;
        }
    }
    for (const char* key : {"PlayerData", "TipBoxData", "OverdogData", "Dance", "Stage", "Bar", "HotTub"})
        EXPECT_EQ(keys.count(key), 1u) << key << " is missing from the store";
}

}  // namespace
