#pragma once
// One thing wrong with a level file: where (the member path, "hairSelectorDoors[1].hairTypes[0]")
// and what ("\"Purple\" is not a HairType ..."). Line() writes it as the one line the game logs
// and `dollclub levels check` prints: "levels/level03.json: ground[2].length: must be above 0 (is -4)".
#include <string>

struct LevelProblem {
    std::string Path;
    std::string What;

    std::string Line(const std::string& file) const {
        return Path.empty() ? file + ": " + What : file + ": " + Path + ": " + What;
    }
};
