#pragma once
// The club's layout as read from content/club.json: the floor, the four areas and their units
// (positions, seats, the performance a placed doll plays), which units are owned from the first
// start, the unlock tiers, and the overdog's start and carry places.
//
// Positions are in the club root's local space (metres, y up, the club's entrance towards -z).
// Units are named by id, unique in the club; tiers and initial units list ids.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/math/Vector3.h"

struct ClubUnitLayout {
    int Id = 0;
    platform::Vector3 Position{};
    DollAnim Anim = DollAnim::BellyDance;
    float HpRotation = 0.0f;
    std::vector<platform::Vector3> Seats;  // customer places, relative to the unit
};

struct ClubAreaLayout {
    AreaTypes Type = AreaTypes::Dance;
    platform::Vector3 Center{};
    float Width = 6.0f;
    float Depth = 6.0f;
    std::vector<ClubUnitLayout> Units;
};

struct ClubLayout {
    float FloorWidth = 18.0f;
    float FloorDepth = 16.0f;
    platform::Vector3 FloorCenter{0, 0, 7};
    std::vector<ClubAreaLayout> Areas;
    std::vector<int> InitialUnits;
    std::vector<std::vector<int>> Tiers;
    platform::Vector3 OverdogStart{0, 0, -1};
    std::vector<platform::Vector3> CarryPlaces;
    platform::Vector3 ExitPosition{0, 0, -3.5f};

    // The unit with the id, or nullptr.
    const ClubUnitLayout* FindUnit(int id) const;
    int UnitCount() const;
};
