#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "club/AreaManager.h"
#include "club/UnitBase.h"
#include "content/ClubBuilder.h"
#include "content/ClubLayoutReader.h"
#include "core/GameFixture.h"
#include "platform/scene/Scene.h"

namespace {

// The game's club comes from club.json in the engine's content root (the folder the program found
// or was given with --content-dir), not from the working folder.
TEST(ClubContentFolderTest, TheClubIsReadFromTheEnginesContentRoot) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dollclub_club_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / ClubLayoutReader::FILE_NAME)
        << R"({"areas":[{"type":"Bar","units":[{"id":9,"position":[0,0,4],"seats":[[1,0,0]]}]}],)"
        << R"("initialUnits":[9]})";
    GameFixture game;
    game.engine.Assets().SetContentRoot(folder);
    const ClubBuilder::Result club = ClubBuilder::Build(game.engine.MainScene(), *game.gameManager);
    const auto units = club.AreaManager->AllUnits();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0]->ID, 9);
    EXPECT_EQ(ClubLayoutReader::ClubLayoutFile(folder), folder / "club.json");
    EXPECT_EQ(ClubLayoutReader::ClubLayoutFile(std::filesystem::path{}), ClubLayoutReader::ClubLayoutFile());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
