// fuzz-links: dollclub_game
// The game's content files other than levels (the first byte picks the file: C the club, D the doll,
// G the game options, anything else the test ads; the rest is its text):
// the club's layout, the doll's layout, the game options and the test ad network's settings. Each
// reader gives a layout the game can build from, whatever the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/ClubLayoutReader.h"
#include "content/DollLayout.h"
#include "content/GameOptionsContent.h"
#include "fuzz/harness/FuzzCheck.h"
#include "platform/services/TestAdSettings.h"

namespace {

bool Finite(const platform::Vector3& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

void CheckClub(std::string_view text) {
    const ClubLayout club = ClubLayoutReader::Parse(text);
    FUZZ_EXPECT(std::isfinite(club.FloorWidth) && club.FloorWidth > 0.0f);
    FUZZ_EXPECT(std::isfinite(club.FloorDepth) && club.FloorDepth > 0.0f);
    FUZZ_EXPECT(Finite(club.FloorCenter) && Finite(club.OverdogStart) && Finite(club.ExitPosition));
    FUZZ_EXPECT(!club.CarryPlaces.empty() &&
                club.CarryPlaces.size() <= static_cast<std::size_t>(ClubLayoutReader::MAX_CARRY_PLACES));
    for (const platform::Vector3& place : club.CarryPlaces) FUZZ_EXPECT(Finite(place));
    for (const ClubAreaLayout& area : club.Areas)
        for (const ClubUnitLayout& unit : area.Units) {
            FUZZ_EXPECT(Finite(unit.Position) && std::isfinite(unit.HpRotation));
            FUZZ_EXPECT(club.FindUnit(unit.Id) != nullptr);
        }
    for (int id : club.InitialUnits) FUZZ_EXPECT(club.FindUnit(id) != nullptr);
    for (const auto& tier : club.Tiers)
        for (int id : tier) FUZZ_EXPECT(club.FindUnit(id) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0]) {
        case 'C':
            CheckClub(text);
            break;
        case 'D':
            (void)DollLayout::Parse(text, "doll.json");
            break;
        case 'G':
            (void)GameOptionsContent::Parse(text, "game-options.json");
            break;
        default:
            (void)platform::TestAdSettings::FromText(text, "ads.json");
            break;
    }
    return 0;
}
