#pragma once
// Builds one unit of the club from its layout: the unit component of its area's kind, its trigger
// volume tagged "Unit", its anchors (doll, money, seats), the marker for a doll to be placed, the
// placing sparkle, and one look per purchase state:
//   PlayToUnlock  its furniture in grey on a grey pad, a padlock in front (not yet on offer)
//   Locked        a gold ring on the floor with a coin over it (on offer; the price tag floats above)
//   Unlocked      the furniture of its kind: a dance podium with a pole, a small stage with a
//                 spotlight, a bar counter with stools, a hot tub with water
// Names are public so tests and screenshots can find the parts.
#include "content/ClubLayout.h"
#include "platform/math/Color.h"

namespace platform {
class Transform;
}

class UnitBase;

class ClubUnitBuilder {
public:
    static constexpr const char* TRIGGER = "UnitTrigger";
    static constexpr const char* LOCK = "Lock";
    static constexpr const char* OFFER = "OnOffer";
    static constexpr const char* FURNITURE = "Furniture";
    static constexpr const char* MARKER = "PlaceDollMarker";
    static constexpr const char* PRICE_POINT = "PricePoint";  // where the price tag floats
    static constexpr float PRICE_HEIGHT = 2.3f;  // the tag stands on it, over the paying overdog's face
    static constexpr float TRIGGER_SIZE = 1.8f;
    // A placed doll is shown larger than on the track, so that she reads from the idle camera high
    // over the club (her life gauge rises with her head).
    static constexpr float DOLL_SCALE = 1.3f;

    static constexpr platform::Color LOCK_COLOR{0.55f, 0.55f, 0.62f, 1};
    static constexpr platform::Color OFFER_COLOR{1.0f, 0.80f, 0.15f, 1};

    // The unit under `area` at the layout's position (the area's own placement is the club root's).
    static UnitBase& Build(platform::Transform& area, AreaTypes type, const ClubUnitLayout& layout);
};
