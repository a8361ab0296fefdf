/*
 * Checks two ways in which input reaches the engine: script commands that move the on-screen
 * joystick through the whole program, and SDL events that WindowInput hands to the engine's Input.
 * The first test reads the stick's axes from the JSON lines the program prints. The second feeds
 * events by hand and steps the engine after a change before it looks at the input state.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "app/GameHost.h"
#include "render/GlWindow.h"
#include "app/WindowInput.h"
#include "platform/input/Input.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiBuilder.h"

using namespace app;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// A scene with only an on-screen joystick; the dump reports its axes.
class JoystickHost final : public GameHost {
public:
    std::string Name() const override { return "joystick"; }
    void Start(platform::Engine& engine, const HostContext&) override {
        platform::Scene& scene = engine.MainScene();
        platform::Canvas& canvas = platform::UiBuilder::CreateCanvas(scene, "Canvas");
        platform::UiBuilder::CreateJoystick(canvas.GetTransform(), "Stick",
                                            platform::RectPlacement::At({0.5f, 0.2f}, {}, {600, 600}), 400);
    }
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override {
        const auto* stick = engine.FindObjectOfType<platform::Joystick>();
        dump["stick"] = {stick->Horizontal(), stick->Vertical()};
    }
};

TEST(ScriptInputTest, JoystickCommandsHoldAndReleaseTheOnScreenStick) {
    TempFolder folder;
    const std::string script =
        folder.File("stick.txt", "joystick 0.5 -1\nframes 1\ndump\njoystick release\nframes 1\n");
    const auto run = RunProgram({"--headless", "--script", script, "--dump"},
                                [](const AppOptions&) { return std::make_unique<JoystickHost>(); });
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string held, released;
    // The first line comes from the script's own dump, while the stick is held; the second comes
    // from the --dump option, after the release and one more frame.
    std::getline(lines, held);
    std::getline(lines, released);
    const auto heldAxes = nlohmann::json::parse(held)["stick"];
    // The command's vector (0.5, -1) is about 1.118 long, so the axes become about 0.447 and
    // -0.894, keeping the direction.
    EXPECT_NEAR(heldAxes[0].get<float>(), 0.5f / std::sqrt(1.25f), 1e-4f)
        << "over 1 in length: scaled back to 1";
    EXPECT_NEAR(heldAxes[1].get<float>(), -1.0f / std::sqrt(1.25f), 1e-4f);
    EXPECT_EQ(nlohmann::json::parse(released)["stick"], (nlohmann::json{0.0f, 0.0f}));
}

// The mouse is the finger: window points (origin top-left) become screen pixels (origin bottom-left).
TEST(WindowInputTest, LeftButtonIsTheFingerWithYCountedFromTheBottom) {
    std::string error;
    GlWindow::Settings settings;
    settings.Visible = false;
    auto window = GlWindow::Create(settings, error);
    if (!window) GTEST_SKIP() << "no window can be made here: " << error;
    int w = 0, h = 0, pw = 0, ph = 0;
    window->WindowSize(w, h);
    window->DrawableSize(pw, ph);
    // The event below is given in window points and the expected position in pixels, so the
    // numbers agree only where both sizes are equal.
    if (w != pw || h != ph) GTEST_SKIP() << "points and pixels differ on this display";

    platform::Engine engine;
    WindowInput bridge(engine, *window, nullptr);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 20;
    // False means that the event does not ask the program to quit, unlike Esc further down.
    EXPECT_FALSE(bridge.Handle(press));
    // The step brings the event into the frame's input state, where a press counts as just down.
    engine.Step();
    const platform::Input& input = platform::Input::Get(engine);
    EXPECT_TRUE(input.GetPointerDown());
    // The height is taken away from the top-based y: in a window 960 pixels high, 20 from the top
    // becomes 940 from the bottom.
    EXPECT_EQ(input.PointerPosition(), (platform::Vector2{10.0f, static_cast<float>(ph - 20)}));

    // A copy of the press at the same point, so only the event type and the button differ. Letting
    // go of the right button must not lift the finger that the left one put down.
    SDL_Event right = press;
    right.type = SDL_MOUSEBUTTONUP;
    right.button.button = SDL_BUTTON_RIGHT;
    bridge.Handle(right);
    engine.Step();
    EXPECT_TRUE(input.GetPointer()) << "only the left button is the finger";

    // Copied from press and not from right, so the button is the left one again.
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    bridge.Handle(release);
    engine.Step();
    EXPECT_TRUE(input.GetPointerUp());

    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(bridge.Handle(escape)) << "Esc quits";
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_b;
    bridge.Handle(key);
    engine.Step();
    EXPECT_TRUE(input.GetKeyDown(platform::Key::B));
}

}  // namespace
