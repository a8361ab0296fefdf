/*
 * Checks how the player record and the tip box record are loaded at the start of a game, saved,
 * and repaired when their stored text is unusable. A test puts text into the preference store,
 * starts the game and compares the converter's members with what the store has flushed. Three
 * outcomes are told apart: a valid save is read and nothing is written, text that only needs
 * fitting is taken and left as stored, and damaged text is copied to a ".corrupt" key while the
 * record is rebuilt from what could be read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "core/GameFixture.h"
#include "core/JsonConverter.h"
#include "support/FirstRunRecords.h"

namespace {

class JsonConverterTest : public ::testing::Test {
protected:
    // Stored text must be in place before this call, since the records are read while the game
    // starts. The converter is linked to the game manager first, so the start finds it.
    JsonConverter& StartGame() {
        JsonConverter& converter = game.Add<JsonConverter>();
        game.gameManager->JsonConverter = &converter;
        game.Start();
        return converter;
    }
    // Reads the flushed value and not the live one, so a write that was never flushed cannot
    // satisfy a test. The value keeps its type too: an integer and a text with the same digits are
    // different.
    std::optional<platform::PreferenceValue> Flushed(const std::string& key) const {
        return game.store->FlushedValue(key);
    }
    GameFixture game;
};

TEST_F(JsonConverterTest, FirstRunStoresBothRecordsAtOnceExactlyAsWritten) {
    StartGame();
    EXPECT_EQ(Flushed("PlayerData"), platform::PreferenceValue(test_support::FirstRunPlayerDataText()));
    EXPECT_EQ(Flushed("TipBoxData"), platform::PreferenceValue(std::string("{\"CurrentTipValue\":0}")));
}

TEST_F(JsonConverterTest, StoredRecordsAreReadBackAsSaved) {
    PlayerData saved = PlayerData::FirstRun();
    // Letters outside ASCII and embedded quotes check that escaping survives the way out and back.
    saved.Name = "Ayşe \"Ace\"";
    saved.LevelNumber = 23;
    // A debt is a valid amount and must come back as -40, not be treated as damage.
    saved.CoinCount = -40;
    saved.SelectedPlayerId = 3;
    saved.SelectedLevelNumber = 7;
    saved.PlayerPurchaseData[4].PurchaseState = PlayerStates::Open;
    game.store->SetString("PlayerData", platform::ToJson(saved));
    game.store->SetString("TipBoxData", "{\"CurrentTipValue\":300}");
    // Flushed before the count is taken, so that any later rise can only come from the start of
    // the game.
    game.store->Flush();
    const int flushesBefore = game.store->FlushCount();

    JsonConverter& converter = StartGame();

    EXPECT_EQ(converter.PlayerData, saved);
    EXPECT_EQ(converter.TipBoxData.CurrentTipValue, 300);
    EXPECT_EQ(game.store->FlushCount(), flushesBefore) << "reading a valid save writes nothing";
}

TEST_F(JsonConverterTest, AMissingMemberKeepsItsDefault) {
    // SelectedLevelNumber and the purchase list are missing. They come back as 0 and empty; the
    // list is not filled with the first-run roster.
    game.store->SetString("PlayerData",
                          "{\"Name\":\"Mia\",\"LevelNumber\":4,\"CoinCount\":90,\"SelectedPlayerId\":0}");
    JsonConverter& converter = StartGame();
    EXPECT_EQ(converter.PlayerData.SelectedLevelNumber, 0);
    EXPECT_EQ(converter.PlayerData.LevelNumber, 4);
    EXPECT_EQ(converter.PlayerData.CoinCount, 90);
    EXPECT_TRUE(converter.PlayerData.PlayerPurchaseData.empty());
}

TEST_F(JsonConverterTest, SavesAndTipUpdatesAreFlushedAtOnce) {
    JsonConverter& converter = StartGame();
    converter.PlayerData.CoinCount = 75;
    // The test never flushes by itself here, so the new amount is visible only if the save
    // flushes. UpdateTipBoxData likewise changes the member and the stored text in one call.
    converter.SavePlayerData();
    EXPECT_EQ(game.FlushedPlayerData().CoinCount, 75);
    converter.UpdateTipBoxData(200);
    EXPECT_EQ(converter.TipBoxData.CurrentTipValue, 200);
    EXPECT_EQ(Flushed("TipBoxData"), platform::PreferenceValue(std::string("{\"CurrentTipValue\":200}")));
}

// Stored may be an integer as well as text, because the key can hold either. The expected values
// describe the record after repair, where an unreadable member falls back to level 1, 0 coins or
// an empty name.
struct CorruptCase {
    const char* Name;
    platform::PreferenceValue Stored;
    int ExpectedLevel;
    int ExpectedCoins;
    const char* ExpectedName;
};

class JsonConverterCorruptSave : public JsonConverterTest,
                                 public ::testing::WithParamInterface<CorruptCase> {};

// Whatever is stored, the game starts; the unusable text is kept under "PlayerData.corrupt" and every
// member that could still be read (the player's money first of all) is kept.
TEST_P(JsonConverterCorruptSave, KeepsTheTextAsideAndStarts) {
    const CorruptCase& c = GetParam();
    // Each value is stored under its own type, so the copy kept aside can be compared by type as
    // well: 42 must remain the integer 42.
    if (const int* number = std::get_if<int>(&c.Stored))
        game.store->SetInt("PlayerData", *number);
    else
        game.store->SetString("PlayerData", std::get<std::string>(c.Stored));
    game.store->Flush();
    // Opened after the preparation and before the start, so that the message naming the record is
    // caught.
    platform::DebugLogCapture log;

    JsonConverter& converter = StartGame();

    EXPECT_EQ(Flushed("PlayerData.corrupt"), c.Stored) << c.Name;
    EXPECT_EQ(converter.PlayerData.LevelNumber, c.ExpectedLevel) << c.Name;
    EXPECT_EQ(converter.PlayerData.CoinCount, c.ExpectedCoins) << c.Name;
    EXPECT_EQ(converter.PlayerData.Name, c.ExpectedName) << c.Name;
    EXPECT_EQ(game.FlushedPlayerData(), converter.PlayerData) << c.Name << ": the repaired record is stored";
    EXPECT_TRUE(log.Contains("\"PlayerData\"")) << c.Name;
}

// When the text parses to an object, repair goes member by member: a name of 7 becomes empty while
// level 5 and 310 coins survive, and level 0 becomes 1 while 12 coins and "Mia" stay. Cut-off
// text, an array, an integer or 90,000 nested brackets give no members, so all three fall back.
// The tests are numbered because gtest names allow no spaces.
INSTANTIATE_TEST_SUITE_P(
    Saves, JsonConverterCorruptSave,
    ::testing::Values(
        CorruptCase{"not JSON", std::string("{\"Name\":\"Mia\",\"CoinC"), 1, 0, ""},
        CorruptCase{"not an object", std::string("[1,2,3]"), 1, 0, ""},
        CorruptCase{"an integer", 42, 1, 0, ""},
        CorruptCase{"a member of the wrong type",
                    std::string("{\"Name\":7,\"LevelNumber\":5,\"CoinCount\":310}"), 5, 310, ""},
        CorruptCase{"an impossible level number",
                    std::string("{\"Name\":\"Mia\",\"LevelNumber\":0,\"CoinCount\":12}"), 1, 12, "Mia"},
        CorruptCase{"money that is not a number",
                    std::string("{\"Name\":\"Mia\",\"LevelNumber\":3,\"CoinCount\":\"12\"}"), 3, 0, "Mia"},
        CorruptCase{"a member nested 90,000 deep",
                    "{\"Name\":\"Mia\",\"LevelNumber\":3,\"CoinCount\":" + std::string(90000, '[') +
                        std::string(90000, ']') + "}",
                    1, 0, ""}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return "Case" + std::to_string(info.index); });

// Key says which record is under test, and Holds inspects the converter after the start, so one
// table can serve both records.
struct TakenCase {
    const char* Name;
    const char* Key;
    std::string Stored;
    std::function<bool(const JsonConverter&)> Holds;
};

// Nothing in these texts is lost: a number that only needs fitting into an integer member, members
// the record does not declare (wherever they sit). The record is taken, nothing is kept aside and
// the stored text stays as it is until the next change.
TEST_F(JsonConverterTest, TextThatLosesNothingIsTakenWithoutAKeptCopy) {
    std::string roster = test_support::FirstRunPlayerDataText();
    const std::string entry = "{\"Id\":3,\"PurchaseState\":2}";
    // Rewrites the roster entry with Id 3, adding undeclared members and changing its state from 2
    // to 1, so that the later check for Open shows the entry was really read. If the entry were
    // not found, replace would throw, so a changed first-run text cannot pass unnoticed.
    roster.replace(roster.find(entry), entry.size(),
                   "{\"Id\":3,\"Colour\":\"red\",\"PurchaseState\":1,\"Since\":{\"y\":[1]}}");
    // Fractions are dropped: 12.75 gives 12, 9.5 gives 9 and 250.9 gives 250. Amounts outside the
    // int range stop at its nearer end, so 1e12 gives 2147483647 and -3000000000 gives
    // -2147483648. The latter is written as -2147483647 - 1 because 2147483648 does not fit an int
    // before the minus is applied.
    const TakenCase cases[] = {
        {"money with a fraction", "PlayerData", R"({"LevelNumber":4,"CoinCount":12.75})",
         [](const JsonConverter& c) {
             return c.PlayerData.CoinCount == 12 && c.PlayerData.LevelNumber == 4;
         }},
        {"money beyond the range", "PlayerData", R"({"LevelNumber":4,"CoinCount":1e12})",
         [](const JsonConverter& c) { return c.PlayerData.CoinCount == 2147483647; }},
        {"debt beyond the range", "PlayerData", R"({"LevelNumber":4,"CoinCount":-3000000000})",
         [](const JsonConverter& c) { return c.PlayerData.CoinCount == -2147483647 - 1; }},
        {"a level number with a fraction", "PlayerData", R"({"LevelNumber":9.5})",
         [](const JsonConverter& c) { return c.PlayerData.LevelNumber == 9; }},
        {"undeclared members in a roster entry", "PlayerData", roster,
         [](const JsonConverter& c) {
             return c.PlayerData.PlayerPurchaseData.size() == 20 &&
                    c.PlayerData.PlayerPurchaseData[3].PurchaseState == PlayerStates::Open;
         }},
        {"undeclared members of the record", "PlayerData", R"({"LevelNumber":2,"Pet":{"Name":"Rex"}})",
         [](const JsonConverter& c) { return c.PlayerData.LevelNumber == 2; }},
        {"a tip with a fraction", "TipBoxData", R"({"CurrentTipValue":250.9,"Extra":[]})",
         [](const JsonConverter& c) { return c.TipBoxData.CurrentTipValue == 250; }},
    };
    for (const TakenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new game for each case, so that no stored text or flush count carries over from the
        // one before.
        GameFixture fresh;
        fresh.store->SetString(c.Key, c.Stored);
        // The other record is stored in valid form, because an absent one could be created at the
        // start and raise the flush count compared below.
        fresh.store->SetString(c.Key == std::string("PlayerData") ? "TipBoxData" : "PlayerData",
                               c.Key == std::string("PlayerData") ? "{\"CurrentTipValue\":0}"
                                                                  : test_support::FirstRunPlayerDataText());
        fresh.store->Flush();
        const int flushesBefore = fresh.store->FlushCount();
        JsonConverter& converter = fresh.Add<JsonConverter>();
        fresh.gameManager->JsonConverter = &converter;
        fresh.Start();

        EXPECT_TRUE(c.Holds(converter));
        EXPECT_FALSE(fresh.store->HasKey(std::string(c.Key) + ".corrupt"));
        EXPECT_EQ(fresh.store->FlushCount(), flushesBefore);
        // The store still holds the original text, fraction and extra members included, although
        // the converter already works with the fitted value.
        EXPECT_EQ(fresh.store->FlushedValue(c.Key), platform::PreferenceValue(c.Stored));
    }
}

TEST_F(JsonConverterTest, ACorruptTipBoxRecordIsKeptAsideAndEmptied) {
    // The text gives no tip value to rescue, so the amount becomes 0. The old text must be found
    // under the second key even though the main key is overwritten.
    game.store->SetString("TipBoxData", "tips!");
    JsonConverter& converter = StartGame();
    EXPECT_EQ(Flushed("TipBoxData.corrupt"), platform::PreferenceValue(std::string("tips!")));
    EXPECT_EQ(converter.TipBoxData.CurrentTipValue, 0);
    EXPECT_EQ(Flushed("TipBoxData"), platform::PreferenceValue(std::string("{\"CurrentTipValue\":0}")));
}

}  // namespace
