#pragma once
// What a completed level earned and the player has not been given yet, saved as JSON under
// "PendingResult" from the moment the level completes until the last of it is handed out: the plain
// reward (paid by the result page), the tip box's share (added on entering the club) and the
// finished doll (boarded on entering the club). Each part is cleared in the same save that hands
// it out, so a game that ends on the way (the result page is the likeliest moment) finds at its next
// start exactly what is still owed, and settles it once. Field order is the stored member order.
#include <tuple>

#include "doll/DollData.h"
#include "platform/storage/JsonRecord.h"

class PendingResult {
public:
    int LevelNumber = 0;  // the level completed; the player record's level is one above it once advanced
    int Reward = 0;
    int TipShare = 0;
    bool HasDoll = false;
    ::DollData DollData;

    bool IsSettled() const { return Reward <= 0 && TipShare <= 0 && !HasDoll; }

    static constexpr auto JsonFields() {
        return std::make_tuple(platform::JsonField("LevelNumber", &PendingResult::LevelNumber),
                               platform::JsonField("Reward", &PendingResult::Reward),
                               platform::JsonField("TipShare", &PendingResult::TipShare),
                               platform::JsonField("HasDoll", &PendingResult::HasDoll),
                               platform::JsonField("DollData", &PendingResult::DollData));
    }
    bool operator==(const PendingResult&) const = default;
};
