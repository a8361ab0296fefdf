#pragma once
// Reads the club's layout file (content/club.json) and checks every member. A problem gets one
// log line naming the file, the member and the problem, and a safe default:
//   club.json: member "areas[1].units[0].position": expected an array of 3 numbers; the unit is left out
// A file that cannot be used at all (missing, unreadable, not a JSON object) gives the built-in
// layout (one unit per area, all offered at once). Unknown members are ignored.
//
// Rules: an area type is one of "Dance", "Stage", "Bar", "HotTub", each at most once; a unit id is
// a whole number from 1, unique in the club; positions are 3 finite numbers within 100 m of the
// club's origin; tiers and initial units name existing ids (others are left out, as is an id
// listed twice); without any tier, every unit that is not owned from the start makes one tier;
// at most MAX_CARRY_PLACES carry places, and three default ones when none is valid.
//
// The game reads the file from the engine's content root (the content folder the program found,
// or the one given with --content-dir): ClubLayoutFile(contentRoot).
#include <filesystem>
#include <string>
#include <string_view>

#include "content/ClubLayout.h"

class ClubLayoutReader {
public:
    static constexpr const char* FILE_NAME = "club.json";
    static constexpr int MAX_CARRY_PLACES = 8;
    static constexpr float MAX_DISTANCE = 100.0f;
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

    // The layout file in a content folder; with an empty folder (a scene without a content root),
    // the one-argument-less form below.
    static std::filesystem::path ClubLayoutFile(const std::filesystem::path& contentRoot);
    // Without a content root: $DOLLCLUB_SOURCE_DIR/content/club.json when that variable is set
    // (tests, benchmarks), else content/club.json under the working folder.
    static std::filesystem::path ClubLayoutFile();

    static ClubLayout Read(const std::filesystem::path& file);
    static ClubLayout Parse(std::string_view text, const std::string& fileName = FILE_NAME);
    // The layout used when the file cannot be used.
    static ClubLayout BuiltIn();
};
