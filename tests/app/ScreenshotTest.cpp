/*
 * Runs the program headless, has it write a PNG, and judges the picture by sampling pixels where
 * the live scene says things should be. Shoot keeps the finished run in the fixture, so a test can
 * ask the engine that drew the picture for its camera, objects and UI rectangles, then read the
 * same coordinates from the image. Colours are compared with a tolerance or by how their channels
 * relate. The later tests look at exit status, error text and the files left behind when a PNG
 * cannot be written. Where no OpenGL context can be made, the tests skip instead of failing.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <set>

#include <sys/resource.h>

#include "AppTestSupport.h"
#include "demo/DemoHost.h"
#include "demo/DemoScene.h"
#include "render/PngFile.h"
#include "content/LoadingSceneBuilder.h"
#include "content/MainMenuBuilder.h"
#include "content/StageBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

using namespace app;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

struct Rgb {
    int r, g, b;
};

// Fractions are cut off, so x = 270.9 reads column 270. y counts up from the bottom, like the
// screen points and UI rectangles passed in. No bounds are checked here, so callers pass points
// inside the image; the fourth byte of the pixel is ignored.
Rgb PixelAt(const Image& image, float x, float y) {
    const std::uint8_t* p = image.At(static_cast<int>(x), static_cast<int>(y));
    return {p[0], p[1], p[2]};
}

// The expected channels run from 0 to 1 and are scaled to 255, while the tolerance is in steps of
// 255. With 0.5 expected and a tolerance of 10, the target is 127.5 and 118 to 137 pass.
bool Near(const Rgb& c, const platform::Color& expected, int tolerance) {
    return std::abs(c.r - expected.r * 255) <= tolerance && std::abs(c.g - expected.g * 255) <= tolerance &&
           std::abs(c.b - expected.b * 255) <= tolerance;
}

// Pixels inside a screen rectangle that pass the test.
template <typename Test>
int CountPixels(const Image& image, const platform::Rect& r, Test test) {
    int count = 0;
    // The rectangle is clipped to the image, so one that hangs over the edge is counted in part
    // and an empty one gives 0. Right and top edges are exclusive: x = 10.6 with width 5 covers
    // columns 10 to 14.
    for (int y = std::max(0, static_cast<int>(r.y));
         y < std::min(image.Height, static_cast<int>(r.y + r.height)); ++y)
        for (int x = std::max(0, static_cast<int>(r.x));
             x < std::min(image.Width, static_cast<int>(r.x + r.width)); ++x)
            if (test(PixelAt(image, static_cast<float>(x), static_cast<float>(y)))) ++count;
    return count;
}

std::string Describe(const Rgb& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Takes a headless screenshot; skips the test where no OpenGL context can be made at all.
class ScreenshotTest : public ::testing::Test {
protected:
    // An empty result tells the caller to skip. A PNG that cannot be read also comes back empty,
    // but its failed expectation is recorded by then, and gtest reports a test with a failure as
    // failed even if it skips afterwards.
    std::optional<Image> Shoot(std::vector<std::string> args, App::HostMaker makeHost = {}) {
        args.insert(args.end(), {"--headless", "--screenshot", file});
        // Assigning the new run directly would destroy the old one only after the new one had been
        // made, so both would be alive together.
        run = {};  // one front end at a time: it owns the process's ImGui context
        run = RunProgram(args, std::move(makeHost));
        // Recognised by the program's error text, before the status is looked at, so a machine
        // without OpenGL does not count as a failed run.
        if (run.err.find("screenshots cannot be taken") != std::string::npos) {
            skipReason = run.err;
            return std::nullopt;
        }
        EXPECT_EQ(run.status, 0) << run.err;
        auto image = PngFile::Read(file);
        EXPECT_TRUE(image) << "no PNG at " << file;
        return image;
    }

    // Screen pixel (bottom-left origin) where a demo object's centre is drawn.
    platform::Vector3 ScreenPointOf(const char* name) {
        platform::Engine& engine = *run.app->GetEngine();
        const platform::Camera* camera = platform::Camera::Main(engine);
        EXPECT_NE(camera, nullptr);
        platform::GameObject* object = engine.GetScene(DemoScene::SCENE_NAME)->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return camera->WorldToScreenPoint(object->GetTransform().Position());
    }

    // The order of these members matters: file is initialised from folder, so folder has to come
    // first. Members are destroyed in reverse, so the run is gone before its folder is.
    TempFolder folder;
    std::string file = folder.File("shot.png");
    test_support::Run run;
    std::string skipReason;
};

TEST_F(ScreenshotTest, DemoSceneShowsEachShapeInItsColourWhereTheCameraPutsIt) {
    auto image = Shoot({"--demo", "--time", "1"});
    if (!image) GTEST_SKIP() << "no OpenGL context can be made here: " << skipReason;
    // The bounds checks and the fixed sky point below count on this size.
    ASSERT_EQ(image->Width, 540);
    ASSERT_EQ(image->Height, 960);

    struct Expect {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        bool (*looks)(const Rgb&);
        const char* colour;
    };
    // Light changes how bright a shape is, so mostly the channels are compared with each other
    // instead of with one exact colour. For red, (200,60,50) passes because 200 is above 120, 60 +
    // 60 and 50 + 60, while an orange (200,150,50) fails on 150 + 60.
    const Expect shapes[] = {
        {DemoScene::BOX, [](const Rgb& c) { return c.r > 120 && c.r > c.g + 60 && c.r > c.b + 60; }, "red"},
        {DemoScene::BALL, [](const Rgb& c) { return c.r > 150 && c.g > 120 && c.b < c.g - 50; }, "yellow"},
        {DemoScene::MORPH, [](const Rgb& c) { return c.r > 150 && c.r > c.g + 50 && c.b > c.g; }, "pink"},
        {DemoScene::CAPSULE, [](const Rgb& c) { return c.g > c.r + 40 && c.g > c.b + 40; }, "green"},
        {DemoScene::CYLINDER, [](const Rgb& c) { return c.b > c.r + 60 && c.b > c.g + 30; }, "blue"},
    };
    for (const Expect& e : shapes) {
        const platform::Vector3 at = ScreenPointOf(e.name);
        // Checked before x and y, because a point behind the camera can still project to
        // coordinates that look as if they were on the screen.
        ASSERT_GT(at.z, 0) << e.name << " is in front of the camera";
        // An assertion, not an expectation: the pixel read below must stay inside the image.
        ASSERT_TRUE(at.x > 0 && at.x < 540 && at.y > 0 && at.y < 960) << e.name << " is on the screen";
        const Rgb c = PixelAt(*image, at.x, at.y);
        EXPECT_TRUE(e.looks(c)) << e.name << " should look " << e.colour << " at " << at.x << "," << at.y
                                << " but is " << Describe(c);
    }

    // The sky above the floor is the camera's background colour, untouched by light.
    const Rgb sky = PixelAt(*image, 270, 955);
    // A tolerance of 2 leaves room for rounding but not for shading.
    EXPECT_NEAR(sky.r, DemoScene::BACKGROUND.r * 255, 2) << Describe(sky);
    EXPECT_NEAR(sky.g, DemoScene::BACKGROUND.g * 255, 2);
    EXPECT_NEAR(sky.b, DemoScene::BACKGROUND.b * 255, 2);

    std::set<int> colours;
    // Packs red, green and blue into one number of 24 bits, so (255,128,0) becomes 0xFF8000, and
    // lets the set drop duplicates. The fourth byte is left out, so pixels that differ only there
    // count as one colour.
    for (std::size_t i = 0; i + 3 < image->Rgba.size(); i += 4)
        colours.insert(image->Rgba[i] << 16 | image->Rgba[i + 1] << 8 | image->Rgba[i + 2]);
    EXPECT_GT(colours.size(), 2000u) << "a lit, textured scene has many shades";
}

TEST_F(ScreenshotTest, DemoInterfaceIsDrawnOverTheScene) {
    auto image = Shoot({"--demo", "--time", "0.5"});
    if (!image) GTEST_SKIP() << "no OpenGL context can be made here: " << skipReason;
    // This scene belongs to the stored run, so the reference holds only until another Shoot
    // replaces that run.
    platform::Scene& demo = *run.app->GetEngine()->GetScene(DemoScene::SCENE_NAME);
    auto screenRect = [&](const char* name) {
        platform::GameObject* o = demo.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o->GetComponent<platform::RectTransform>()->GetScreenRect();
    };

    const platform::Rect button = screenRect(DemoScene::BURST_BUTTON);
    // Near the left end of the button, clear of its rounded corners and its label.
    const Rgb face = PixelAt(*image, button.x + button.width * 0.12f, button.y + button.height * 0.5f);
    EXPECT_NEAR(face.r, DemoScene::BUTTON_COLOR.r * 255, 6) << Describe(face);
    EXPECT_NEAR(face.g, DemoScene::BUTTON_COLOR.g * 255, 6) << Describe(face);
    EXPECT_NEAR(face.b, DemoScene::BUTTON_COLOR.b * 255, 6) << Describe(face);

    // The picture shows its texture: both checker colours, each in a good part of it.
    const platform::Rect icon = screenRect(DemoScene::ICON);
    int light = 0, dark = 0, all = 0;
    // Leaves out a border of one pixel, where the picture's edge may be mixed with what lies
    // behind it.
    for (float y = icon.y + 1; y < icon.y + icon.height - 1; ++y)
        for (float x = icon.x + 1; x < icon.x + icon.width - 1; ++x) {
            const Rgb c = PixelAt(*image, x, y);
            ++all;
            if (c.r > 240 && c.g > 240 && c.b > 240) ++light;
            // Blue is not compared; red and green must both be within 8 steps.
            if (std::abs(c.r - DemoScene::ICON_DARK.r * 255) < 8 &&
                std::abs(c.g - DemoScene::ICON_DARK.g * 255) < 8)
                ++dark;
        }
    // Two colours in equal squares would give about half each, so a third leaves room for blended
    // pixels where squares meet. A picture filled with one colour fails, as one of the two counts
    // stays near 0.
    EXPECT_GT(light, all / 3) << "light squares";
    EXPECT_GT(dark, all / 3) << "dark squares";
}

TEST_F(ScreenshotTest, LoadingScreenShowsTheTitleAndFillsItsBarStepByStep) {
    auto image = Shoot({"--time", "0.35"});  // three of seven steps are shown by then
    if (!image) GTEST_SKIP() << "no OpenGL context can be made here: " << skipReason;
    platform::Scene* loading = run.app->GetEngine()->GetScene("scnLoading");
    ASSERT_NE(loading, nullptr);
    auto rectOf = [&](const std::string& name) {
        platform::GameObject* o = loading->Find(name);
        EXPECT_NE(o, nullptr) << name;
        // A missing object is reported and gives an empty rectangle, so the test goes on without
        // touching a null pointer. Such a rectangle makes CountPixels answer 0.
        return o ? o->GetComponent<platform::RectTransform>()->GetScreenRect() : platform::Rect{};
    };
    // The objects are numbered from 1, so the loop is too. Steps 1 to 3 have to be shown and the
    // rest must still let the bar through, which catches a bar that fills too early as well as one
    // that lags.
    for (int step = 1; step <= LoadingSceneBuilder::STEP_COUNT; ++step) {
        SCOPED_TRACE(step);
        const platform::Vector2 at =
            rectOf(LoadingSceneBuilder::PROGRESS_STEP + std::to_string(step)).Center();
        const Rgb c = PixelAt(*image, at.x, at.y);
        if (step <= 3) {
            EXPECT_TRUE(c.r > 230 && c.g > 150 && c.b < 140) << "a shown step is golden: " << Describe(c);
        } else {
            EXPECT_TRUE(Near(c, LoadingSceneBuilder::BAR_COLOR, 10))
                << "the dark bar beneath: " << Describe(c);
        }
    }

    // The title badge, with the title in dark letters across it.
    const platform::Rect badge = rectOf(LoadingSceneBuilder::ANDROID_NAME);
    // At 6% of the width and half the height, the sample lies on the badge's left margin, beside
    // the letters.
    const Rgb edge = PixelAt(*image, badge.x + badge.width * 0.06f, badge.y + badge.height * 0.5f);
    EXPECT_TRUE(edge.r > 240 && edge.g > 170 && edge.b > 200) << "the light badge: " << Describe(edge);
    // Counting matching pixels proves that text is there without relying on the exact shape of a
    // glyph. Blended glyph edges that miss the colour by more than 30 are simply not counted.
    EXPECT_GT(CountPixels(*image, rectOf(LoadingSceneBuilder::TITLE),
                          [](const Rgb& c) { return Near(c, LoadingSceneBuilder::TITLE_COLOR, 30); }),
              2000)
        << "\"DOLL CLUB\" is written on it";
    // The percentage label: white glyph pixels inside its rectangle.
    EXPECT_GT(CountPixels(*image, rectOf(LoadingSceneBuilder::LOADING_RATIO),
                          [](const Rgb& c) { return c.r > 235 && c.g > 235 && c.b > 235; }),
              100)
        << "the label \"42%\" shows";
    // Outside everything: the background's gradient, darker at the top than at the bottom.
    const Rgb top = PixelAt(*image, 270, 950), bottom = PixelAt(*image, 270, 10);
    EXPECT_TRUE(Near(top, LoadingSceneBuilder::BACKGROUND_TOP, 14)) << Describe(top);
    EXPECT_TRUE(Near(bottom, LoadingSceneBuilder::BACKGROUND_BOTTOM, 14)) << Describe(bottom);
}

TEST_F(ScreenshotTest, GameSceneShowsTheStageUnderTheMainMenu) {
    auto image = Shoot({"--time", "2"});
    if (!image) GTEST_SKIP() << "no OpenGL context can be made here: " << skipReason;
    platform::Engine& engine = *run.app->GetEngine();
    ASSERT_EQ(engine.GetScene("scnLoading"), nullptr) << "the loading screen is gone by then";
    platform::Scene& game = *engine.GetScene("scnGame");
    const platform::Camera* camera = platform::Camera::Main(engine);
    ASSERT_NE(camera, nullptr);
    // The offset is added in world axes and ignores the object's rotation, so it picks a chosen
    // spot on a large object whose own position may not be a useful place to look.
    auto pixelOf = [&](const char* name, platform::Vector3 offset = {}) {
        platform::GameObject* o = game.Find(name);
        EXPECT_NE(o, nullptr) << name;
        const platform::Vector3 at = camera->WorldToScreenPoint(o->GetTransform().Position() + offset);
        const bool onScreen = at.z > 0 && at.x > 0 && at.x < 540 && at.y > 0 && at.y < 960;
        EXPECT_TRUE(onScreen) << name << " is on screen";
        // Black stands in for a point off the screen: nothing outside the image is read, and the
        // failure is already recorded.
        return onScreen ? PixelAt(*image, at.x, at.y) : Rgb{0, 0, 0};
    };

    const Rgb club = pixelOf("Building", {-3.2f, -1.0f, -4.1f});
    EXPECT_TRUE(club.b > club.g + 40 && club.r > club.g + 20) << "purple club: " << Describe(club);
    // The first level's track: its first ground piece ends 16 m out; a light tile lies 2 m out.
    const Rgb track = pixelOf("Ground1", {1.5f, 0, -14});
    EXPECT_TRUE(track.r > 200 && track.g > 180 && track.b > 200) << "light track: " << Describe(track);
    const Rgb ground = pixelOf(StageBuilder::BACKDROP, {-5, 0, -136});
    EXPECT_TRUE(ground.g > ground.r + 40 && ground.b > ground.r + 30)
        << "sea-green ground: " << Describe(ground);

    // The main menu on top: the white level badge with its dark label, the coin on the money badge.
    auto rectOf = [&](const char* name) {
        return game.Find(name)->GetComponent<platform::RectTransform>()->GetScreenRect();
    };
    const platform::Rect level = rectOf(MainMenuBuilder::LEVEL_BADGE);
    // y is the rectangle's lower edge, so the whole badge has to lie above row 768.
    EXPECT_GT(level.y, 960 * 0.8f) << "at the top of the screen";
    const Rgb badgeEdge = PixelAt(*image, level.x + level.width * 0.08f, level.y + level.height * 0.5f);
    EXPECT_TRUE(badgeEdge.r > 235 && badgeEdge.g > 235 && badgeEdge.b > 235) << Describe(badgeEdge);
    EXPECT_GT(CountPixels(*image, rectOf(MainMenuBuilder::LEVEL_LABEL),
                          [](const Rgb& c) { return Near(c, MainMenuBuilder::LEVEL_TEXT_COLOR, 40); }),
              200)
        << "\"LEVEL 1\" is written on it";
    const Rgb coin = PixelAt(*image, rectOf(MainMenuBuilder::MONEY_ICON).Center().x,
                             rectOf(MainMenuBuilder::MONEY_ICON).Center().y);
    EXPECT_TRUE(coin.r > 230 && coin.g > 130 && coin.b < 90) << "golden coin: " << Describe(coin);
}

TEST_F(ScreenshotTest, GameDrawsTheDebugConsoleWhenTheRemoteSwitchIsOn) {
    // The two files differ in the switch alone and both runs last 2 s, so a changed pixel can be
    // put down to the console.
    const std::string off = folder.File("off.json", R"({"IsVorpexOn":false})");
    const std::string on = folder.File("on.json", R"({"IsVorpexOn":true})");
    auto plain = Shoot({"--remote-config", off, "--time", "2"});
    if (!plain) GTEST_SKIP() << "no OpenGL context can be made here: " << skipReason;
    // Replaces the stored run and writes over the same PNG; the first picture is unaffected
    // because it was already read into memory. The first run showed that a context can be made, so
    // an empty result now is a failure and not a reason to skip.
    auto withConsole = Shoot({"--remote-config", on, "--time", "2"});
    ASSERT_TRUE(withConsole);
    int changed = 0;
    // Goes pixel by pixel, four bytes each, and counts a pixel as changed when its red or blue
    // differs.
    for (std::size_t i = 0; i < plain->Rgba.size(); i += 4)
        if (plain->Rgba[i] != withConsole->Rgba[i] || plain->Rgba[i + 2] != withConsole->Rgba[i + 2])
            ++changed;
    // Out of 540 x 960 = 518400 pixels this is just under 4%, far more than a few stray pixels
    // could make up.
    EXPECT_GT(changed, 20000) << "a console window covers part of the game";
}

// The demo, with the game's remote switch for the console on.
class ConsoleHost final : public GameHost {
public:
    std::string Name() const override { return "console"; }
    void Start(platform::Engine& engine, const HostContext& context) override {
        mDemo.Start(engine, context);
    }
    void DumpState(platform::Engine&, nlohmann::ordered_json&) override {}
    // Start hands over to DemoHost, so the scene is the demo's own and this answer is what sets
    // the two pictures apart.
    bool WantsDebugConsole() const override { return true; }

private:
    DemoHost mDemo;
};

TEST_F(ScreenshotTest, DebugConsoleIsDrawnWhenTheHostSwitchesItOn) {
    auto plain = Shoot({"--demo", "--frames", "2"});
    if (!plain) GTEST_SKIP() << "no OpenGL context can be made here: " << skipReason;
    // Same arguments as the run before, with only the host exchanged, so the frames can be
    // compared pixel by pixel.
    auto withConsole =
        Shoot({"--demo", "--frames", "2"}, [](const AppOptions&) { return std::make_unique<ConsoleHost>(); });
    ASSERT_TRUE(withConsole);
    int changed = 0;
    for (std::size_t i = 0; i < plain->Rgba.size(); i += 4)
        if (plain->Rgba[i] != withConsole->Rgba[i] || plain->Rgba[i + 2] != withConsole->Rgba[i + 2])
            ++changed;
    EXPECT_GT(changed, 20000) << "a console window covers part of the scene";
}

TEST_F(ScreenshotTest, AScriptEndingOnAScreenshotStillWritesIt) {
    // A screenshot takes no frames of its own, so the first script is over before any time passes
    // and the second ends just as the picture is due. The third, with time left after the command,
    // is the easy case to compare with.
    for (const char* script :
         {"screenshot FILE\n", "wait 0.1\nscreenshot FILE\n", "screenshot FILE\nwait 0.1\n"}) {
        SCOPED_TRACE(script);
        std::string text = script;
        text.replace(text.find("FILE"), 4, file);
        // Without this, the PNG from the round before could pass for the one this round should
        // write.
        std::filesystem::remove(file);
        run = {};
        // No --screenshot option is given, so a file can come only from the script's command.
        run = RunProgram({"--headless", "--demo", "--script", folder.File("shot.txt", text)});
        if (run.err.find("screenshots cannot be taken") != std::string::npos)
            GTEST_SKIP() << "no OpenGL context can be made here: " << run.err;
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(PngFile::Read(file)) << "no PNG at " << file;
    }
}

TEST_F(ScreenshotTest, UnwritableFileEndsTheRunWithStatusOne) {
    // The parent folder does not exist, so the file cannot be created. The program is run directly
    // here because Shoot expects status 0 and a readable PNG.
    file = (folder.Path() / "no-such-folder" / "shot.png").string();
    auto args = std::vector<std::string>{"--headless", "--demo", "--frames", "3", "--screenshot", file};
    run = RunProgram(args);
    if (run.err.find("screenshots cannot be taken") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context can be made here: " << run.err;
    EXPECT_EQ(run.status, App::EXIT_FAILED);
    EXPECT_NE(run.err.find("screenshot " + file + " not written"), std::string::npos) << run.err;
}

// Makes regular files of this process stop growing at `bytes` (a full file system, as far as the
// writer can tell: a write past it fails with EFBIG) while it lives.
class FileSizeLimit {
public:
    // The limit holds for the whole process, not just for the PNG, so an object of this class
    // should live only around the run it is meant for.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &mOld);
        // By default SIGXFSZ ends the process. It has to be ignored before the limit drops, so
        // that a write past the limit returns an error the program can report.
        mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Starts from the old values so that the hard limit stays as it was; a process without
        // privileges may raise its soft limit again only up to the hard one.
        rlimit limited = mOld;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // Undone in reverse order: the signal stays ignored until the old limit is back.
        setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mOldHandler);
    }

private:
    rlimit mOld{};
    void (*mOldHandler)(int) = nullptr;
};

TEST_F(ScreenshotTest, FullDiskEndsTheRunWithStatusOneAndLeavesNoPartialFile) {
    struct Case {
        const char* what;
        std::string target;
        bool byScript;
        bool limitFileSize;
        const char* says;
    };
    const std::string regular = (folder.Path() / "big.png").string();
    const Case cases[] = {
        {"option to a full device", "/dev/full", false, false, "No space left on device"},
        {"script to a full device", "/dev/full", true, false, "No space left on device"},
        {"option to a file on a full file system", regular, false, true, "File too large"},
        {"script to a file on a full file system", regular, true, true, "File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--headless", "--demo", "--frames", "3"};
        if (c.byScript)
            args.insert(args.end(), {"--script", folder.File("shot.txt", "screenshot " + c.target + "\n")});
        else
            args.insert(args.end(), {"--screenshot", c.target});
        run = {};
        {
            std::optional<FileSizeLimit> limit;
            if (c.limitFileSize) limit.emplace(4096);
            run = RunProgram(args);
        }
        if (run.err.find("screenshots cannot be taken") != std::string::npos)
            GTEST_SKIP() << "no OpenGL context can be made here: " << run.err;
        EXPECT_EQ(run.status, App::EXIT_FAILED);
        EXPECT_NE(run.err.find("screenshot " + c.target + " not written: " + c.says), std::string::npos)
            << run.err;
        // Only the regular file has to be gone. The device is checked after the loop, because
        // cleaning up a failed write must not delete it.
        if (c.limitFileSize) {
            EXPECT_FALSE(std::filesystem::exists(c.target)) << "the partial PNG is removed";
        }
    }
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device is never removed";
}

}  // namespace
