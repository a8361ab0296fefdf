// fuzz-links: dollclub_game
// A level file as the game and the level checker read it: a level comes back exactly when no problem
// was found, the problems are bounded in number and each says where and what.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/harness/FuzzCheck.h"
#include "levels/JsonFieldReader.h"
#include "levels/LevelFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const LevelFileReader::Result result =
        LevelFileReader::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    FUZZ_EXPECT((result.Level != nullptr) == result.Problems.empty());
    FUZZ_EXPECT(result.Problems.size() <= JsonFieldReader::MAX_PROBLEMS);
    if (!result.Problems.empty())
        FUZZ_EXPECT(!LevelFileReader::Summary("level.json", result.Problems).empty());
    return 0;
}
