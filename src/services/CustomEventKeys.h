#pragma once
// Names of the game's custom analytics events, exactly as the analytics account expects them.
#include <string_view>

namespace Brevan::Events {

struct CustomEventKeys {
    static constexpr std::string_view CLAIM_MULTIPLIER_RWD_BUTTON_TAPPED =
        "claim_multiplier_rwd_button_tapped";
    static constexpr std::string_view CLAIM_MULTIPLIER_RWD_WATCHED = "claim_multiplier_rwd_watched";
    static constexpr std::string_view CLAIM_MULTIPLIER_NO_THANKS_BUTTON_TAPPED =
        "claim_multiplier_no_thanks_button_tapped";
    static constexpr std::string_view IDLE_ENTERED = "idle_entered";
    static constexpr std::string_view IDLE_EXITED = "idle_exited";
    static constexpr std::string_view UNIT_OPENED = "unit_opened";
    static constexpr std::string_view UNIT_ACTIVATED = "unit_activated";
    static constexpr std::string_view UNIT_DEACTIVATED = "unit_deactivated";
    static constexpr std::string_view TIPBOX_POPUP_OPENED = "tipbox_popup_opened";
    static constexpr std::string_view TIPBOX_POPUP_CLOSED = "tipbox_popup_closed";
    static constexpr std::string_view TIPBOX_CLAIM_RWD_BUTTON_TAPPED = "tipbox_claim_rwd_button_tapped";
    static constexpr std::string_view TIPBOX_CLAIM_RWD_WATCHED = "tipbox_claim_rwd_watched";
    // The vibration switch (sent by the vibrations manager; spelled as the account has it).
    static constexpr std::string_view HAPTIC_ENABLED = "haptick_enabled";
    static constexpr std::string_view HAPTIC_DISABLED = "haptick_disabled";
};

}  // namespace Brevan::Events
