// bench-links: dollclub_game
// The idle club's costs:
//  - one idle frame (no rendering) of the game's club with every unit bought and holding a doll,
//    the overdog walking in circles under the joystick and carrying its most dolls: mean per
//    frame, and the 99th percentile of the frames as the counter "p99_ms";
//  - saving the largest club records on the real preference store in a temporary folder: the four
//    area records (every unit bought with a doll) in one flush, and the overdog's record with its
//    most dolls, each next to a bare SQLite commit of the same bytes (raw sqlite3 API, the store's
//    table layout and journal settings, one transaction);
//  - the overdog's save and its bare commit in one loop, in turn, with their ratio;
//  - one purchase step's saves (the area record and the player record, committed together) next to
//    a bare commit of the same two texts.
// Run: club_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "club/AreaBase.h"
#include "club/AreaManager.h"
#include "club/Overdog.h"
#include "club/OverdogData.h"
#include "club/OverdogManager.h"
#include "club/StandInDollBridge.h"
#include "club/UnitBase.h"
#include "club/UnitsData.h"
#include "content/ClubBuilder.h"
#include "content/ClubLayoutReader.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/JsonConverter.h"
#include "core/PlayerData.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/util/DebugLog.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"
#include "support/SqliteBench.h"

namespace {

// A doll of the size the run doll saves: four chunks for each of the six body parts.
DollData LargestDoll() {
    DollData doll;
    for (int part = 0; part < 6; ++part)
        for (int area = 0; area < 4; ++area)
            doll.BodyChunks.push_back({true, static_cast<BodyParts>(part), static_cast<BodyPartArea>(area),
                                       ClothType::BustierOrange, SkinTone::Mid, DirtType::Level3, 40.0f});
    doll.HairType = HairType::topuz_sac;
    doll.HairColor = HairColors::Orange;
    return doll;
}

UnitData BoughtWithDoll(int deposit) {
    UnitData unit;
    unit.UnlockState = IdleUnitUnlockState::Unlocked;
    unit.DepositedPrice = deposit;
    unit.RemainingHp = 10;
    unit.HasDoll = true;
    unit.DollData = LargestDoll();
    return unit;
}

// Every area of the game's layout stored with all its units bought, and the overdog's most dolls.
void StoreLargestClub(platform::PreferenceStore& store, const ClubLayout& layout) {
    for (const ClubAreaLayout& area : layout.Areas) {
        UnitsData units;
        for (std::size_t i = 0; i < area.Units.size(); ++i) units.Data.push_back(BoughtWithDoll(1300));
        store.SetString(std::string(platform::EnumName(area.Type)), platform::ToJson(units));
    }
    OverdogData carried;
    carried.Dolls.assign(layout.CarryPlaces.size(), LargestDoll());
    store.SetString(OverdogManager::SAVE_KEY, platform::ToJson(carried));
    store.Flush();
}

// The game's club in a game scene of its own, started up and in the idle club.
struct Club {
    explicit Club(std::shared_ptr<platform::PreferenceStore> store) {
        platform::DebugLog::SetEchoToStderr(false);
        GameServices::Of(engine).SetPreferenceStore(store);
        const ClubLayout layout = ClubLayoutReader::Read(ClubLayoutReader::ClubLayoutFile());
        StoreLargestClub(*store, layout);
        platform::GameObject& root = engine.MainScene().CreateObject("GameManager");
        root.SetActive(false);
        gameManager = &root.AddComponent<GameManager>();
        gameManager->RemoteConfigManager = &root.AddComponent<Brevan::RemoteConfig::RemoteConfigManager>();
        gameManager->JsonConverter = &root.AddComponent<JsonConverter>();
        gameManager->PlayerManager = &root.AddComponent<PlayerManager>();
        gameManager->CustomEventManager = &root.AddComponent<Brevan::Events::CustomEventManager>();
        club = ClubBuilder::Build(engine.MainScene(), *gameManager, layout);
        root.SetActive(true);
        engine.StepFrames(1);
        gameManager->IdleEntered();  // the overdog now carries the run's doll too (the oldest goes)
    }

    platform::Engine engine;
    GameManager* gameManager = nullptr;
    ClubBuilder::Result club;
};

void BM_IdleFrameEveryUnitBoughtOverdogWalking(benchmark::State& state) {
    Club game(std::make_shared<platform::MemoryPreferenceStore>());
    Overdog& overdog = *game.club.OverdogManager->Overdog;
    float angle = 0.0f;
    overdog.JoystickInput = [&angle] { return platform::Vector2{std::sin(angle), std::cos(angle)}; };
    game.engine.StepFrames(30);
    std::vector<double> frames;
    frames.reserve(1 << 16);
    for (auto _ : state) {
        angle += 0.05f;  // a circle of about 2 m every two seconds
        const auto start = std::chrono::steady_clock::now();
        game.engine.Step();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty())
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["units_with_dolls"] = 0;
    for (const UnitBase* unit : game.club.AreaManager->AllUnits())
        state.counters["units_with_dolls"] += unit->UnitData.HasDoll ? 1 : 0;
    state.counters["carried"] = static_cast<double>(overdog.Dolls.size());
}

std::filesystem::path StoreFile(const bench::TempFolder& folder) {
    return folder.Path() / platform::SqlitePreferenceStore::DEFAULT_FILE_NAME;
}

void BM_AreaManagerSaveOfEveryUnitBought(benchmark::State& state) {
    bench::TempFolder folder("dollclub-club-bench");
    auto store = std::make_shared<platform::SqlitePreferenceStore>(StoreFile(folder));
    Club game(store);
    UnitBase& unit = *game.club.AreaManager->AllUnits().front();
    std::size_t bytes = 0;
    for (const AreaBase* area : game.club.AreaManager->AreaList)
        bytes += store->GetString(area->SaveKey()).size();
    int deposit = 0;
    for (auto _ : state) {
        unit.UnitData.DepositedPrice = 1300 + (deposit ^= 1);  // every save is a real change
        game.club.AreaManager->Save();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void RunBareCommits(benchmark::State& state, std::vector<std::pair<std::string, std::string>> records,
                    std::vector<std::pair<std::string, std::string>> changed);

// One purchase step's saves: the unit's area record written, then the money change flushed with it.
void BM_PurchaseStepSaves(benchmark::State& state) {
    bench::TempFolder folder("dollclub-club-bench");
    auto store = std::make_shared<platform::SqlitePreferenceStore>(StoreFile(folder));
    Club game(store);
    UnitBase& unit = *game.club.AreaManager->AllUnits().front();
    PlayerManager& players = *game.gameManager->PlayerManager;
    int step = 1;
    for (auto _ : state) {
        unit.UnitData.DepositedPrice += step;
        game.club.AreaManager->WriteRecordOf(unit);
        players.CoinCountUpdated(-step);
        step = -step;
    }
    state.counters["bytes"] = static_cast<double>(store->GetString(AreaBase().SaveKey()).size() +
                                                  store->GetString("PlayerData").size());
}

void BM_BareSqliteCommitOfAPurchaseStep(benchmark::State& state) {
    const ClubLayout layout = ClubLayoutReader::Read(ClubLayoutReader::ClubLayoutFile());
    UnitsData units;
    for (std::size_t i = 0; i < layout.Areas.front().Units.size(); ++i)
        units.Data.push_back(BoughtWithDoll(1300));
    PlayerData player = PlayerData::FirstRun();
    player.CoinCount = 1;
    std::vector<std::pair<std::string, std::string>> records{{"Dance", platform::ToJson(units)},
                                                             {"PlayerData", platform::ToJson(player)}};
    units.Data.front().DepositedPrice = 1301;
    player.CoinCount = 0;
    RunBareCommits(state, records,
                   {{"Dance", platform::ToJson(units)}, {"PlayerData", platform::ToJson(player)}});
}

void BM_OverdogSaveOfTheMostDolls(benchmark::State& state) {
    bench::TempFolder folder("dollclub-club-bench");
    auto store = std::make_shared<platform::SqlitePreferenceStore>(StoreFile(folder));
    Club game(store);
    Overdog& overdog = *game.club.OverdogManager->Overdog;
    // The record of the most dolls the largest doll can make (the run's stand-in doll is smaller).
    overdog.OverdogData.Dolls.assign(overdog.DollPositions.size(), LargestDoll());
    int flip = 0;
    for (auto _ : state) {
        overdog.OverdogData.Dolls.front().HairColor = (flip ^= 1) ? HairColors::Pink : HairColors::Orange;
        game.club.OverdogManager->Save();
    }
    state.counters["bytes"] = static_cast<double>(store->GetString(OverdogManager::SAVE_KEY).size());
}

// Bare commits of the same texts under the same keys, all of one save in one transaction.
void RunBareCommits(benchmark::State& state, std::vector<std::pair<std::string, std::string>> records,
                    std::vector<std::pair<std::string, std::string>> changed) {
    bench::TempFolder folder("dollclub-club-bench");
    sqlite3* db = nullptr;
    sqlite3_open_v2(StoreFile(folder).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bench::Exec(db, "PRAGMA journal_mode=WAL", state);
    bench::Exec(db, "PRAGMA synchronous=NORMAL", state);
    bench::Exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                state);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                       SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    std::size_t bytes = 0;
    for (const auto& record : records) bytes += record.second.size();
    int i = 0;
    for (auto _ : state) {
        const auto& texts = (i++ % 2) ? changed : records;
        bench::Exec(db, "BEGIN IMMEDIATE", state);
        for (const auto& [key, text] : texts) {
            sqlite3_bind_text(upsert, 1, key.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text64(upsert, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(upsert);
        }
        bench::Exec(db, "COMMIT", state);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_BareSqliteCommitOfTheAreaRecords(benchmark::State& state) {
    const ClubLayout layout = ClubLayoutReader::Read(ClubLayoutReader::ClubLayoutFile());
    std::vector<std::pair<std::string, std::string>> records, changed;
    for (const ClubAreaLayout& area : layout.Areas) {
        UnitsData units;
        for (std::size_t i = 0; i < area.Units.size(); ++i) units.Data.push_back(BoughtWithDoll(1300));
        const std::string key(platform::EnumName(area.Type));
        records.emplace_back(key, platform::ToJson(units));
        if (area.Type == AreaTypes::Dance) units.Data.front().DepositedPrice = 1301;
        changed.emplace_back(key, platform::ToJson(units));
    }
    RunBareCommits(state, records, changed);
}

void BM_BareSqliteCommitOfTheOverdogRecord(benchmark::State& state) {
    const ClubLayout layout = ClubLayoutReader::Read(ClubLayoutReader::ClubLayoutFile());
    OverdogData carried;
    carried.Dolls.assign(layout.CarryPlaces.size(), LargestDoll());
    const std::string one = platform::ToJson(carried);
    carried.Dolls.front().HairColor = HairColors::Pink;
    RunBareCommits(state, {{OverdogManager::SAVE_KEY, one}},
                   {{OverdogManager::SAVE_KEY, platform::ToJson(carried)}});
}

// The overdog's save and the bare commit of its bytes in one loop, in turn: their ratio as the
// counter "save_over_commit".
void BM_OverdogSaveAgainstABareCommit(benchmark::State& state) {
    bench::TempFolder folder("dollclub-club-bench");
    bench::TempFolder bareFolder("dollclub-club-bench");
    auto store = std::make_shared<platform::SqlitePreferenceStore>(StoreFile(folder));
    Club game(store);
    Overdog& overdog = *game.club.OverdogManager->Overdog;
    overdog.OverdogData.Dolls.assign(overdog.DollPositions.size(), LargestDoll());
    OverdogData carried = overdog.OverdogData;
    std::vector<std::pair<std::string, std::string>> texts[2];
    for (int i = 0; i < 2; ++i) {
        carried.Dolls.front().HairColor = i ? HairColors::Pink : HairColors::Orange;
        texts[i] = {{OverdogManager::SAVE_KEY, platform::ToJson(carried)}};
    }
    bench::BareSqliteFile bare(StoreFile(bareFolder), state);
    int flip = 0, bareFlip = 0;
    bench::RunSaveAgainstBareCommit(
        state,
        [&] {
            overdog.OverdogData.Dolls.front().HairColor = (flip ^= 1) ? HairColors::Pink : HairColors::Orange;
            game.club.OverdogManager->Save();
        },
        [&] { bare.Commit(texts[bareFlip ^= 1]); });
}

BENCHMARK(BM_IdleFrameEveryUnitBoughtOverdogWalking);
BENCHMARK(BM_AreaManagerSaveOfEveryUnitBought);
BENCHMARK(BM_BareSqliteCommitOfTheAreaRecords);
BENCHMARK(BM_PurchaseStepSaves);
BENCHMARK(BM_BareSqliteCommitOfAPurchaseStep);
BENCHMARK(BM_OverdogSaveOfTheMostDolls);
BENCHMARK(BM_BareSqliteCommitOfTheOverdogRecord);
BENCHMARK(BM_OverdogSaveAgainstABareCommit)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
