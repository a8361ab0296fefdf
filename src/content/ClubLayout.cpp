/*
 * Searches and counts units across the areas; a pointer from FindUnit lasts only while the
 * layout's vectors stay unchanged.
 */
#include "content/ClubLayout.h"

const ClubUnitLayout* ClubLayout::FindUnit(int id) const {
    for (const ClubAreaLayout& area : Areas)
        for (const ClubUnitLayout& unit : area.Units)
            if (unit.Id == id) return &unit;
    return nullptr;
}

int ClubLayout::UnitCount() const {
    int count = 0;
    for (const ClubAreaLayout& area : Areas) count += static_cast<int>(area.Units.size());
    return count;
}
