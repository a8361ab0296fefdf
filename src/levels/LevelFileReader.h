#pragma once
// Reads one level file (JSON, see the README's level file table) into LevelData, checking every
// member: unknown names, wrong types, values out of range (an enumeration name that does not
// exist, a count below one), and a level without any ground.
//
// Read returns the level only when nothing is wrong; otherwise every problem found (up to
// JsonFieldReader::MAX_PROBLEMS), each naming the member path and what is wrong. It never throws
// and touches nothing but its arguments, so the asset worker thread may call it.
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelData.h"
#include "levels/LevelProblem.h"

class LevelFileReader {
public:
    // Limits of one level; generous, but they keep a broken or hostile file from asking for
    // millions of objects.
    static constexpr std::size_t MAX_GROUND_PIECES = 200;
    static constexpr std::size_t MAX_GROUP_ENTRIES = 100;
    static constexpr std::size_t MAX_DOORS_PER_ROW = 6;
    static constexpr std::size_t MAX_FINISH_DOORS = 4;
    static constexpr int MAX_MONEY_PER_LINE = 100;
    static constexpr std::size_t MAX_NAME_LENGTH = 80;

    struct Result {
        LevelDataPtr Level;  // nullptr when there are problems
        std::vector<LevelProblem> Problems;
    };

    static Result Read(std::string_view text);

    // "file: path: what" for the first problem, with the count of the others, in one line.
    static std::string Summary(const std::string& file, const std::vector<LevelProblem>& problems);
};
