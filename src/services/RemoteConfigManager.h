#pragma once
// Every tuning value of the game, read once from the remote configuration service when the game manager
// initialises this manager (first of all managers: the others read these values while they set up).
// Nothing refreshes them afterwards.
//
// Each key falls back to its built-in default (DefaultConfigValues) when the service holds no value, a
// value of the wrong type, a list that is not decimal integers separated by commas, or a value the game
// cannot work with (the rules are next to the reads in the .cpp). Every fallback but "no value" logs
// a line naming the key, the value (by its type and size when it is long or not plain text) and the
// default used. The tip box pair is checked value by value; a tip per level above the capacity is
// then lowered to the capacity, with a log line.
//
// The service is the engine's RemoteConfigSource (GameServices): a JSON file in the data folder or the
// program's --remote-config file. The list getters return the stored list itself; it never changes.
#include <string_view>
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"
#include "services/DefaultConfigValues.h"

namespace platform {
class RemoteConfigSource;
}

namespace Brevan::RemoteConfig {

class RemoteConfigManager : public CustomBehaviour {
public:
    // "InGameCameraOption" -1: the camera manager's first view.
    static constexpr int FIRST_CAMERA_OPTION = -1;

    // Stores the game manager, then reads the groups: player, level, ads, camera, level end, idle, debug.
    void Initialize(::GameManager& gameManager) override;

    float GetMovingSpeed() const { return mMovingSpeed; }
    float GetSwipeSpeed() const { return mSwipeSpeed; }
    float GetRotSpeed() const { return mRotSpeed; }
    const std::vector<int>& GetUniqueLevelsOrder() const { return mUniqueLevelsOrder; }
    const std::vector<int>& GetRecurringLevelsOrder() const { return mRecurringLevelsOrder; }
    bool IsBannerOn() const { return mIsBannerOn; }
    bool IsInterstitialOn() const { return mIsInterstitialOn; }
    float GetIdleInterstitialTimer() const { return mIdleInterstitialTimer; }
    int GetNoThanksTimer() const { return mNoThanksTimer; }
    int GetInGameFirstInterstitialLevel() const { return mInGameFirstInterstitialLevel; }
    int GetIdleFirstInterstitialLevel() const { return mIdleFirstInterstitialLevel; }
    int GetInGameCameraOption() const { return mInGameCameraOption; }
    int GetLevelEndEarnedMoney() const { return mLevelEndEarnedMoney; }
    const std::vector<int>& GetClaimMultiplierValues() const { return mClaimMultiplierValues; }
    float GetClaimArrowSpeed() const { return mClaimArrowSpeed; }
    float GetOverdogMovingSpeed() const { return mOverdogMovingSpeed; }
    // The price of a unit of the area type. The list always holds one price per real area type; a type
    // beyond it (AreaTypes::MAX) has no price: 0 is returned and a line is logged.
    int GetIdleUnitPriceByType(AreaTypes areaType) const;
    int GetIdleCollectableMoneyValue() const { return mIdleCollectableMoneyValue; }
    int GetTipBoxMaxCapacity() const { return mTipBoxMaxCapacity; }
    int GetTipMoneyPerLevel() const { return mTipMoneyPerLevel; }
    bool IsVorpexOn() const { return mIsVorpexOn; }

private:
    void ReadPlayerValues(const platform::RemoteConfigSource& source);
    void ReadLevelValues(const platform::RemoteConfigSource& source);
    void ReadAdsValues(const platform::RemoteConfigSource& source);
    void ReadCameraValues(const platform::RemoteConfigSource& source);
    void ReadLevelEndValues(const platform::RemoteConfigSource& source);
    void ReadIdleValues(const platform::RemoteConfigSource& source);
    void ReadDebugValues(const platform::RemoteConfigSource& source);

    // Scalars hold their defaults until Initialize; the lists are empty until then.
    float mMovingSpeed = DefaultConfigValues::MOVING_SPEED;
    float mSwipeSpeed = DefaultConfigValues::SWIPE_SPEED;
    float mRotSpeed = DefaultConfigValues::ROT_SPEED;
    std::vector<int> mUniqueLevelsOrder;
    std::vector<int> mRecurringLevelsOrder;
    bool mIsBannerOn = DefaultConfigValues::IS_BANNER_ON;
    bool mIsInterstitialOn = DefaultConfigValues::IS_INTERSTITIAL_ON;
    float mIdleInterstitialTimer = DefaultConfigValues::IDLE_INTERSTITIAL_TIMER;
    int mNoThanksTimer = DefaultConfigValues::NO_THANKS_TIMER;
    int mInGameFirstInterstitialLevel = DefaultConfigValues::IN_GAME_FIRST_INTERSTITIAL_LEVEL;
    int mIdleFirstInterstitialLevel = DefaultConfigValues::IDLE_FIRST_INTERSTITIAL_LEVEL;
    int mInGameCameraOption = DefaultConfigValues::IN_GAME_CAMERA_OPTION;
    int mLevelEndEarnedMoney = DefaultConfigValues::LEVEL_END_EARNED_MONEY;
    std::vector<int> mClaimMultiplierValues;
    float mClaimArrowSpeed = DefaultConfigValues::CLAIM_ARROW_SPEED;
    float mOverdogMovingSpeed = DefaultConfigValues::OVERDOG_MOVING_SPEED;
    std::vector<int> mIdleUnitPricesByType;
    int mIdleCollectableMoneyValue = DefaultConfigValues::IDLE_COLLECTABLE_MONEY_VALUE;
    int mTipBoxMaxCapacity = DefaultConfigValues::TIP_BOX_MAX_CAPACITY;
    int mTipMoneyPerLevel = DefaultConfigValues::TIP_MONEY_PER_LEVEL;
    bool mIsVorpexOn = DefaultConfigValues::IS_VORPEX_ON;
};

}  // namespace Brevan::RemoteConfig
