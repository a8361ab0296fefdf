/*
 * Checks the pictures that the level map renderer draws. One test builds a small level from JSON
 * text, renders it and compares single pixels with the colour of the element standing there, using
 * the renderer's own ToPixel to go from track metres to picture positions. The other runs the
 * levels command over the shipped levels and reads back each PNG it wrote.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "AppTestSupport.h"
#include "tools/LevelMapRenderer.h"
#include "tools/LevelsCommand.h"
#include "render/PngFile.h"
#include "levels/LevelFileReader.h"

#include <sstream>

namespace {

using app::LevelMapRenderer;
using app::test_support::TempFolder;

LevelDataPtr Fixture() {
    const auto read = LevelFileReader::Read(R"({
        "ground": [{"position": [0, 0, 30], "length": 35, "width": 5}],
        "dollStart": {"position": [0, 0, 0]},
        "obstacles": [{"type": "Saw", "position": [1.2, 0, 10]}, {"type": "Laser", "position": [-1.5, 0, 20]}],
        "collectibleMoneys": [{"position": [-1.6, 0.6, 5], "count": 2}],
        "hairSelectorDoors": [{"position": [0, 0, 15], "doorAnchors": [{"position": [-0.8, 0, 0]},
                               {"position": [0.8, 0, 0]}], "hairTypes": ["sac", "kisa_sac"]}]})");
    // EXPECT, because an ASSERT cannot be used in a function that returns a value. A null level
    // goes back to the test, whose own ASSERT stops it.
    EXPECT_TRUE(read.Level);
    return read.Level;
}

std::string RgbAt(const app::Image& image, LevelMapRenderer::Pixel at) {
    // Rows lie one after another, four bytes a pixel: in a picture 100 wide, pixel (3, 2) starts
    // at byte (2 * 100 + 3) * 4 = 812. The fourth byte, alpha, is not compared.
    const std::uint8_t* p =
        &image.Rgba[(static_cast<std::size_t>(at.Y) * static_cast<std::size_t>(image.Width) +
                     static_cast<std::size_t>(at.X)) *
                    4];
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

std::string Rgb(const platform::Color& c) {
    // Rounds to the nearest step, so 0.5 becomes 128 and not 127.
    const auto channel = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 255))); };
    return channel(c.r) + "," + channel(c.g) + "," + channel(c.b);
}

TEST(LevelMapRendererTest, EachElementIsDrawnInItsKindsColourWhereItStands) {
    const LevelDataPtr level = Fixture();
    ASSERT_TRUE(level);
    const LevelMapRenderer map(*level);
    const app::Image image = map.Render("LEVEL 1 TEST");
    ASSERT_EQ(image.Width, LevelMapRenderer::MAP_WIDTH + LevelMapRenderer::LEGEND_WIDTH);
    // Points are chosen off the elements' centres where needed: the saw stands at z 10 but is
    // sampled at 10.6, clear of its hub. The ground is 5 wide around x 0, so x -3.4 lies outside
    // its edge at -2.5.
    const struct {
        const char* what;
        LevelMapRenderer::Pixel at;
        std::string rgb;
    } cases[] = {
        {"the saw, beside its hub", map.ToPixel(1.2f, 10.6f),
         Rgb(LevelMapRenderer::KindColor(ElementKind::Saw))},
        {"the laser's beam, on the side it closes", map.ToPixel(-2.0f, 20),
         Rgb(LevelMapRenderer::KindColor(ElementKind::Laser))},
        {"the first coin", map.ToPixel(-1.6f, 5), Rgb(LevelMapRenderer::KindColor(ElementKind::Money))},
        {"the left hair door", map.ToPixel(-0.8f, 15),
         Rgb(LevelMapRenderer::KindColor(ElementKind::HairDoor))},
        {"the right hair door", map.ToPixel(0.8f, 15),
         Rgb(LevelMapRenderer::KindColor(ElementKind::HairDoor))},
        {"the doll's start ring", map.ToPixel(0.12f, 0), Rgb(LevelMapRenderer::StartColor())},
        {"plain ground", map.ToPixel(1.8f, 25), Rgb(LevelMapRenderer::GroundColor())},
        {"the open side of the laser's row", map.ToPixel(1.9f, 20), Rgb(LevelMapRenderer::GroundColor())},
        {"beside the track", map.ToPixel(-3.4f, 25), Rgb(LevelMapRenderer::BackgroundColor())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stops before RgbAt would make an index from a point left of the picture or below it.
        ASSERT_GE(c.at.X, 0);
        ASSERT_LT(c.at.Y, image.Height);
        EXPECT_EQ(RgbAt(image, c.at), c.rgb);
    }
    // The start is at the bottom, the finish at the top.
    EXPECT_GT(map.ToPixel(0, 0).Y, map.ToPixel(0, 30).Y);
}

TEST(LevelMapRendererTest, RenderWritesAPictureOfEveryShippedLevel) {
    TempFolder folder;
    std::ostringstream out, err;
    const int status = app::RunLevelsCommand({"render", folder.Path().string()}, out, err);
    EXPECT_EQ(status, 0) << err.str();
    for (int id = 1; id <= 12; ++id) {
        // File names carry two digits: level09.png, then level10.png.
        const auto file = folder.Path() / ((id < 10 ? "level0" : "level") + std::to_string(id) + ".png");
        SCOPED_TRACE(file.string());
        const auto image = app::PngFile::Read(file.string());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Width, LevelMapRenderer::MAP_WIDTH + LevelMapRenderer::LEGEND_WIDTH);
    }
}

}  // namespace
