// fuzz-links: dollclub_game
// A remote configuration file as the game reads it at start: every tuning value the game asks for is
// one it can work with, whatever the file says.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/GameFixture.h"
#include "fuzz/harness/FuzzCheck.h"
#include "services/RemoteConfigManager.h"

namespace {

// The finite test is needed because infinity is also greater than zero; NaN fails both parts, and
// zero is refused.
bool Positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    using Brevan::RemoteConfig::RemoteConfigManager;
    GameFixture game;
    // The order matters: the text is set first, then the manager is added and hooked to
    // gameManager by hand, so both are in place when Start runs.
    game.SetRemoteConfig(std::string_view(reinterpret_cast<const char*>(data), size));
    RemoteConfigManager& config = game.Add<RemoteConfigManager>();
    game.gameManager->RemoteConfigManager = &config;
    game.Start();
    for (float speed :
         {config.GetMovingSpeed(), config.GetSwipeSpeed(), config.GetRotSpeed(),
          config.GetIdleInterstitialTimer(), config.GetClaimArrowSpeed(), config.GetOverdogMovingSpeed()})
        FUZZ_EXPECT(Positive(speed));
    FUZZ_EXPECT(!config.GetUniqueLevelsOrder().empty());
    FUZZ_EXPECT(!config.GetRecurringLevelsOrder().empty());
    // The count is checked apart from the values, since the loop below passes on an empty list.
    FUZZ_EXPECT(config.GetClaimMultiplierValues().size() >= 5);
    for (int multiplier : config.GetClaimMultiplierValues()) FUZZ_EXPECT(multiplier >= 1);
    for (AreaTypes type : {AreaTypes::Dance, AreaTypes::Stage, AreaTypes::Bar, AreaTypes::HotTub})
        FUZZ_EXPECT(config.GetIdleUnitPriceByType(type) > 0);
    FUZZ_EXPECT(config.GetNoThanksTimer() >= 0);
    FUZZ_EXPECT(config.GetLevelEndEarnedMoney() >= 0);
    FUZZ_EXPECT(config.GetIdleCollectableMoneyValue() >= 1);
    FUZZ_EXPECT(config.GetTipMoneyPerLevel() >= 1);
    // Taken with the line above, this also bounds the capacity from below: a tip of at least 1
    // that fits means a capacity of at least 1.
    FUZZ_EXPECT(config.GetTipMoneyPerLevel() <= config.GetTipBoxMaxCapacity());
    return 0;
}
