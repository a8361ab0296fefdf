// A row of doors narrower than the track, in the real program: a doll pressed against a rail as
// she reaches the row is led by its wing into the outer door, never past the row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "AppTestSupport.h"

using app::test_support::DumpLines;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// One hair row of two doors (3.2 m of a 5 m track) 30 m out, nothing else.
constexpr const char* ROW_LEVEL = R"({
  "ground": [{"position": [0, 0, 25], "length": 30, "width": 5}, {"position": [0, 0, 50], "length": 25, "width": 5}],
  "dollStart": {"position": [0, 0, 0]},
  "hairSelectorDoors": [{"position": [0, 0, 30], "doorAnchors": [{"position": [-0.8, 0, 0]}, {"position": [0.8, 0, 0]}],
                         "hairTypes": ["sac", "topuz_sac"]}]
})";

TEST(RowWingRun, ADollAtTheRailIsLedIntoTheOuterDoor) {
    const char* source = std::getenv("DOLLCLUB_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "ctest sets DOLLCLUB_SOURCE_DIR";
    const struct {
        const char* side;
        const char* drag;  // hard over to one rail, twice
        const char* hair;
    } cases[] = {{"right", "drag 540 500 1040 500 1.0\nwait 0.5\ndrag 540 500 1040 500 1.0\n", "topuz_sac"},
                 {"left", "drag 540 500 40 500 1.0\nwait 0.5\ndrag 540 500 40 500 1.0\n", "sac"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        TempFolder folder;
        const auto content = folder.Path() / "content";
        std::filesystem::copy(std::filesystem::path(source) / "content", content,
                              std::filesystem::copy_options::recursive);
        std::ofstream(content / "levels" / "level01.json") << ROW_LEVEL;
        const std::string script =
            folder.File("run.txt", std::string("wait 1\nswipe 540 900 540 1500\nwait 4.5\n") + c.drag +
                                       "dump\nwait 4\ndump\n");
        const auto run = RunProgram({"--headless", "--data-dir", folder.Path().string(), "--content-dir",
                                     content.string(), "--script", script});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto dumps = DumpLines(run.out);
        ASSERT_EQ(dumps.size(), 2u);
        const auto& before = dumps[0]["doll"];
        ASSERT_LT(before["position"][2].get<double>(), 28.0) << "the first dump comes before the row";
        EXPECT_GT(std::fabs(before["pelvis"][0].get<double>()), 2.0)
            << "she runs along the rail, beside the doors";
        const auto& after = dumps[1]["doll"];
        ASSERT_GT(after["position"][2].get<double>(), 32.0);
        EXPECT_EQ(after["hair"], c.hair) << "she went through the outer door, not past the row";
        EXPECT_EQ(dumps[1]["track"]["hairSelectorDoors"]["fired"], 1);
        EXPECT_EQ(after["hp"], 10) << "the wing only leads her";
    }
}

}  // namespace
