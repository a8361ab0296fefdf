/*
 * Checks that a club visit cut off by SIGKILL leaves saved data that can be read and adds up. For
 * each round the parent writes a fresh store, forks a child that plays the visit, waits for its
 * ready byte and kills it after a random delay. It then opens the same SQLite file and compares
 * coins plus deposits with the starting money. The store file is the only thing handed over, and
 * the parent has it closed while the child runs.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "club/AreaManager.h"
#include "club/Overdog.h"
#include "club/OverdogData.h"
#include "club/OverdogManager.h"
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
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/util/DebugLog.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"

namespace {

// The sum that has to be preserved: coins still held plus money paid into units equal this after
// each kill.
constexpr int START_MONEY = 5000;
constexpr int KILLS = 25;

// A club visit with purchases in a child process, paced at about a frame per 0.3 ms so that the
// kills land all through it: to the stage unit (bought), then across to the dance unit (bought).
// The child writes one byte to `ready` once the club is up, so the kill moments count from there.
[[noreturn]] void VisitTheClub(const std::filesystem::path& file, int ready) {
    platform::DebugLog::SetEchoToStderr(false);
    platform::Engine engine;
    GameServices::Of(engine).SetPreferenceStore(std::make_shared<platform::SqlitePreferenceStore>(file));
    platform::GameObject& root = engine.MainScene().CreateObject("GameManager");
    // The root stays inactive until the managers and the club are wired up, and is switched on
    // only afterwards.
    root.SetActive(false);
    GameManager& gm = root.AddComponent<GameManager>();
    gm.RemoteConfigManager = &root.AddComponent<Brevan::RemoteConfig::RemoteConfigManager>();
    gm.JsonConverter = &root.AddComponent<JsonConverter>();
    gm.PlayerManager = &root.AddComponent<PlayerManager>();
    gm.CustomEventManager = &root.AddComponent<Brevan::Events::CustomEventManager>();
    const ClubBuilder::Result club = ClubBuilder::Build(
        engine.MainScene(), gm, ClubLayoutReader::Read(ClubLayoutReader::ClubLayoutFile()));
    root.SetActive(true);
    engine.StepFrames(1);
    gm.IdleEntered();
    const char up = 1;
    if (::write(ready, &up, 1) != 1) ::_exit(2);
    platform::Vector2 stick{};
    // The joystick callback holds a reference to the local stick, which walk changes. That works
    // because this function never returns and so the variable outlives the callback.
    club.OverdogManager->Overdog->JoystickInput = [&stick] { return stick; };
    auto walk = [&](platform::Vector2 direction, int frames) {
        stick = direction;
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            ::usleep(300);
        }
    };
    // The direction has length 1, as 0.36 + 0.64 = 1. The four legs make 470 frames, at least 141
    // ms of sleeping, and a zero direction means standing still so that the unit is paid.
    walk({0.6f, 0.8f}, 42);
    walk({}, 180);
    walk({-1, 0}, 68);
    walk({}, 180);
    ::_exit(0);
}

// Starts each round from the same state. The flush puts the money into the file, and the store is
// closed on return, so no open SQLite connection is carried across the fork.
void PrepareStore(const std::filesystem::path& file) {
    std::filesystem::remove(file);
    platform::SqlitePreferenceStore store(file);
    PlayerData player = PlayerData::FirstRun();
    player.CoinCount = START_MONEY;
    store.SetString("PlayerData", platform::ToJson(player));
    store.Flush();
}

// A missing key counts as readable and leaves the record at its defaults, since a kill may come
// before that record was first written. A stored one must parse with no part left unread.
template <typename Record>
bool ReadStored(platform::PreferenceStore& store, const std::string& key, Record& record) {
    if (!store.HasKey(key)) return true;
    platform::JsonReadReport report;
    return platform::FromJson(store.GetString(key), record, &report) && report.Unread.empty();
}

TEST(ClubKillTest, AKilledClubVisitLeavesReadableRecordsAndNoMoneyMadeOrLost) {
    ASSERT_NE(std::getenv("DOLLCLUB_SOURCE_DIR"), nullptr);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dollclub_club_kill_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.sqlite3";
    // The fixed seed repeats the same delays in each run; where a kill lands in the visit still
    // depends on the machine's speed.
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> moment(0, 200);  // milliseconds after the club is up
    int boughtSomething = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE(kill);
        PrepareStore(file);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never comes back from this call, so it cannot go on into the checks or the
        // next round.
        if (child == 0) VisitTheClub(file, pipeEnds[1]);
        char up = 0;
        ASSERT_EQ(::read(pipeEnds[0], &up, 1), 1);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::usleep(static_cast<useconds_t>(moment(random)) * 1000);
        ::kill(child, SIGKILL);
        // A child that finished its visit before the kill remains a zombie until this wait, so its
        // pid is still valid. Waiting also ensures that it no longer has the file open below.
        int status = 0;
        ::waitpid(child, &status, 0);

        platform::SqlitePreferenceStore store(file);
        PlayerData player;
        ASSERT_TRUE(ReadStored(store, "PlayerData", player));
        int paidIn = 0;
        for (const char* key : {"Dance", "Stage", "Bar", "HotTub"}) {
            UnitsData units;
            ASSERT_TRUE(ReadStored(store, key, units)) << key;
            for (const UnitData& unit : units.Data) paidIn += unit.DepositedPrice;
        }
        OverdogData carried;
        ASSERT_TRUE(ReadStored(store, "OverdogData", carried));
        // Coins and deposits are in separate records, so this holds only if both sides of a
        // payment reach the file together. With 200 paid in, 4800 coins must be left.
        EXPECT_EQ(player.CoinCount + paidIn, START_MONEY)
            << "money " << player.CoinCount << ", paid in " << paidIn;
        boughtSomething += paidIn > 0 ? 1 : 0;
    }
    // Guards against a test that passes because the kills came too early: 25 / 5 = 5, so at least
    // 6 rounds must have money paid in.
    EXPECT_GT(boughtSomething, KILLS / 5) << "most kills should land during the purchases";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
