// The player and tip box records as the game loads them (JsonConverter on a memory store), fed random,
// broken and hostile stored texts: the game starts every time, every refused text is kept aside whole,
// and what is stored afterwards reads back cleanly.
#include <gtest/gtest.h>

#include <variant>

#include "core/GameFixture.h"
#include "core/JsonConverter.h"
#include "fuzz/json/JsonFuzz.h"

namespace {

constexpr int ITERATIONS = 2000;

bool Impossible(const PlayerData& record) {
    constexpr int MAX_LEVEL_NUMBER = 1000000000;
    return record.LevelNumber < 1 || record.LevelNumber > MAX_LEVEL_NUMBER || record.SelectedLevelNumber < 0;
}
bool Impossible(const TipBoxData& record) {
    return record.CurrentTipValue < 0;
}

// What the converter should make of the stored value, worked out by reading it on its own.
template <typename Record>
struct Expected {
    bool Absent = false;  // empty text: the first run
    bool KeptAside = false;
    Record Read;
};

template <typename Record>
Expected<Record> Expect(const platform::PreferenceValue& stored) {
    Expected<Record> expected;
    const std::string* text = std::get_if<std::string>(&stored);
    if (text == nullptr) {
        expected.KeptAside = true;
        return expected;
    }
    if (text->empty()) {
        expected.Absent = true;
        return expected;
    }
    platform::JsonReadReport report;
    const bool read = platform::FromJson(*text, expected.Read, &report);
    expected.KeptAside = !read || !report.Unread.empty() || Impossible(expected.Read);
    return expected;
}

// After the load: the original kept aside exactly when it had to be, the record in memory stored, and
// the stored text read back without a single fix.
template <typename Record>
void CheckLoaded(const GameFixture& game, const char* key, const platform::PreferenceValue& stored,
                 const Record& inMemory, const Record& firstRun) {
    const Expected<Record> expected = Expect<Record>(stored);
    const std::string aside = std::string(key) + ".corrupt";
    EXPECT_FALSE(game.store->HasKey(aside + ".2")) << "kept aside once";
    if (expected.Absent) {
        EXPECT_FALSE(game.store->HasKey(aside));
        EXPECT_EQ(inMemory, firstRun);
    } else if (expected.KeptAside) {
        EXPECT_EQ(game.store->FlushedValue(aside), stored) << "the refused value is kept whole";
    } else {
        EXPECT_FALSE(game.store->HasKey(aside));
        EXPECT_EQ(game.store->FlushedValue(key), stored) << "a readable record is left as stored";
        EXPECT_EQ(inMemory, expected.Read);
    }
    const auto flushed = game.store->FlushedValue(key);
    ASSERT_TRUE(flushed && std::holds_alternative<std::string>(*flushed));
    Record reread{};
    platform::JsonReadReport report;
    platform::DebugLogCapture quiet;
    if (expected.KeptAside || expected.Absent) {
        ASSERT_TRUE(platform::FromJson(std::get<std::string>(*flushed), reread, &report));
        EXPECT_TRUE(report.Unread.empty() && report.Adjusted.empty()) << "the repaired record reads cleanly";
        EXPECT_EQ(reread, inMemory);
        EXPECT_FALSE(Impossible(reread));
        const bool notARecord = expected.Absent || !std::holds_alternative<std::string>(stored) ||
                                !platform::FromJson(std::get<std::string>(stored), reread);
        if (notARecord) {
            EXPECT_EQ(inMemory, firstRun) << "nothing readable: a new record";
        }
    }
}

TEST(SavedRecordsFuzz, EveryStoredTextStartsTheGameAndEveryRefusedOneIsKeptAside) {
    fuzz::JsonMutator players(0x5eed0001, fuzz::Corpus("player-data"),
                              {"Name", "LevelNumber", "CoinCount", "SelectedPlayerId", "SelectedLevelNumber",
                               "PlayerPurchaseData", "Id", "PurchaseState"});
    fuzz::JsonMutator tips(0x5eed0002, fuzz::Corpus("tip-box-data"), {"CurrentTipValue"});
    platform::DebugLog::SetEchoToStderr(false);
    for (int i = 0; i < ITERATIONS; ++i) {
        // Now and then a key holds an integer instead of text.
        const platform::PreferenceValue player =
            players.Below(50) == 0 ? platform::PreferenceValue(7) : platform::PreferenceValue(players.Next());
        const platform::PreferenceValue tip =
            tips.Below(50) == 0 ? platform::PreferenceValue(-3) : platform::PreferenceValue(tips.Next());
        const std::string shown =
            std::holds_alternative<std::string>(player)
                ? fuzz::Shown(std::get<std::string>(player)) + " / " +
                      (std::holds_alternative<std::string>(tip) ? fuzz::Shown(std::get<std::string>(tip))
                                                                : std::string("an integer"))
                : std::string("an integer");
        SCOPED_TRACE("input " + std::to_string(i) + ": " + shown);

        GameFixture game;
        for (const auto& [key, value] : {std::pair{"PlayerData", player}, std::pair{"TipBoxData", tip}}) {
            if (const int* number = std::get_if<int>(&value))
                game.store->SetInt(key, *number);
            else
                game.store->SetString(key, std::get<std::string>(value));
        }
        game.store->Flush();
        JsonConverter& converter = game.Add<JsonConverter>();
        game.gameManager->JsonConverter = &converter;
        {
            platform::DebugLogCapture log;
            game.Start();
            for (const std::string& line : log.Lines())
                ASSERT_LT(line.size(), 1000u) << "a log line carries the stored text: " << fuzz::Shown(line);
        }

        CheckLoaded(game, "PlayerData", player, converter.PlayerData, PlayerData::FirstRun());
        CheckLoaded(game, "TipBoxData", tip, converter.TipBoxData, TipBoxData{});
        if (::testing::Test::HasFailure()) break;  // one input is enough to show
    }
}

}  // namespace
