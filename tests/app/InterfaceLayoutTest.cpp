// The menu and the run's guide as the player sees them at phone sizes, through the real program:
// what she is asked to touch and the hand that shows it stand above the banner at the bottom of the
// screen, and the run's guide keeps off her.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "content/HudBuilder.h"
#include "content/InterfaceBuilder.h"
#include "content/MainMenuBuilder.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "input/HudPanel.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "ui/UIManager.h"

using namespace app;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// The comparisons are strict, so boxes that only share an edge do not overlap: a label starting at
// y 100 is clear of a banner ending at 100. An empty box at the origin overlaps nothing with
// positive coordinates, which is why the test asserts her width first.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The screen box of everything drawn of her.
platform::Rect DollOnScreen(platform::Scene& scene) {
    GameManager* game = scene.FindObjectOfType<GameManager>(true);
    const platform::Camera* camera = platform::Camera::Main(scene.GetEngine());
    Player* doll = game && game->PlayerManager ? game->PlayerManager->CurrentPlayer : nullptr;
    // An empty box stands for a missing doll or camera, and the caller has to treat zero width as
    // a failure.
    if (!doll || !camera) return {};
    // The limits start inside out, so the first corner replaces all four. If no renderer is
    // visible, left stays above right and the result is empty.
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    for (const platform::Renderer* renderer : doll->GetGameObject().GetComponentsInChildren<platform::Renderer>()) {
        if (!renderer->IsVisible()) continue;
        const platform::Bounds b = renderer->WorldBounds();
        // The three bits of corner choose the low or high side on x, y and z: corner 5, binary
        // 101, is Max.x, Min.y, Max.z. All eight are projected because, seen at an angle, any of
        // them may be the outermost on the screen.
        for (int corner = 0; corner < 8; ++corner) {
            const platform::Vector3 p = camera->WorldToScreenPoint(
                {corner & 1 ? b.Max.x : b.Min.x, corner & 2 ? b.Max.y : b.Min.y, corner & 4 ? b.Max.z : b.Min.z});
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    return left > right ? platform::Rect{} : platform::Rect{left, bottom, right - left, top - bottom};
}

// One interface element to check at a given moment. The hand may lie over her, since it shows a
// gesture, while the guide's text may not.
struct Piece {
    const char* path;  // under the interface's canvas
    bool clearOfHer;   // keeps off the doll too
};

TEST(InterfaceLayout, WhatThePlayerIsAskedToTouchStandsAboveTheBannerAndTheGuideOffHer) {
    // Each script brings the program to the moment in question and ends there, so the checks see
    // the layout of its last frame. The swipe leads from the menu into the run.
    const struct {
        const char* moment;
        const char* script;
        std::vector<Piece> pieces;
    } moments[] = {
        {"the menu", "wait 2\n",
         {{"MainMenu/ButtonPlay", false}, {"MainMenu/SwipeHandHolder/SwipeHand", false}}},
        {"the run's first second", "wait 2\nswipe 540 900 540 1500\nwait 1\n",
         {{"Hud/SwipeGuide/GuideText", true}, {"Hud/SwipeGuide/Hand", false}}},
    };
    // Both sizes have the same shape, 9 to 16, and differ only by a factor of two, so a length
    // wrongly fixed in pixels would show up at one of them.
    for (const char* size : {"540x960", "1080x1920"}) {
        for (const auto& moment : moments) {
            SCOPED_TRACE(std::string(size) + ", " + moment.moment);
            // A new data folder for each run keeps progress saved by one from changing where the
            // next one starts.
            TempFolder folder;
            const std::string script = folder.File("moves.txt", moment.script);
            auto run = RunProgram({"--headless", "--size", size, "--data-dir", folder.Path().string(), "--script",
                                   script});
            ASSERT_EQ(run.status, 0) << run.err;
            platform::Engine& engine = *run.app->GetEngine();
            platform::Scene& scene = *engine.GetScene(SceneLoader::GAME_SCENE);
            const platform::TestAdNetwork& ads = platform::TestAdNetwork::Get(engine);
            // Without this the overlap checks would measure against a banner that is not on the
            // screen.
            ASSERT_TRUE(ads.BannerShown());
            // Screen rectangles start at the bottom left, so the banner reaches from y 0 up to its
            // own height across the full width.
            const platform::Rect banner{0, 0, static_cast<float>(engine.Screen().Width),
                                        static_cast<float>(ads.BannerPixelHeight())};
            const platform::Rect her = DollOnScreen(scene);
            ASSERT_GT(her.width, 0);
            const platform::Transform& canvas = scene.Find(InterfaceBuilder::CANVAS)->GetTransform();
            for (const Piece& piece : moment.pieces) {
                const platform::Transform* at = canvas.Find(piece.path);
                ASSERT_NE(at, nullptr) << piece.path;
                // A hidden element still has a rectangle, so its place proves something only once
                // it is known to be showing.
                ASSERT_TRUE(at->GetGameObject().ActiveInHierarchy()) << piece.path;
                const platform::Rect r = at->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect();
                EXPECT_FALSE(Overlap(r, banner)) << piece.path << " from " << r.y << " under the banner up to "
                                                 << banner.height;
                EXPECT_FALSE(piece.clearOfHer && Overlap(r, her))
                    << piece.path << " from " << r.y << " to " << r.y + r.height << " over her, from " << her.y
                    << " to " << her.y + her.height;
            }
        }
    }
}

// The track 20 m to 60 m ahead of her, where the coming rows and hazards are first seen, is clear of
// the HUD's style gauge.
TEST(InterfaceLayout, TheStyleGaugeLeavesTheTrackAheadClear) {
    for (const char* size : {"540x960", "1080x1920"}) {
        SCOPED_TRACE(size);
        TempFolder folder;
        // Three seconds after the swipe the run is under way, with the HUD up and the camera
        // behind the measurements below in its running place.
        const std::string script = folder.File("moves.txt", "wait 2\nswipe 540 900 540 1500\nwait 3\n");
        auto run =
            RunProgram({"--headless", "--size", size, "--data-dir", folder.Path().string(), "--script", script});
        ASSERT_EQ(run.status, 0) << run.err;
        platform::Scene& scene = *run.app->GetEngine()->GetScene(SceneLoader::GAME_SCENE);
        GameManager* game = scene.FindObjectOfType<GameManager>(true);
        const platform::Camera* camera = platform::Camera::Main(scene.GetEngine());
        ASSERT_TRUE(game && game->PlayerManager && game->PlayerManager->CurrentPlayer && camera);
        auto* hud = game->UIManager->GetPanelAs<HudPanel>(Panels::Hud);
        ASSERT_TRUE(hud && hud->IsShown());
        // The rim and the label are looked up from the slider's parent, because they are not
        // searched for below the slider itself.
        const platform::Transform& bar = *hud->ScoreSlider->GetGameObject().GetTransform().Parent();
        platform::Rect gauge{};
        for (const char* piece : {"ScoreSliderRim", "ScoreLabel"}) {
            const platform::Transform* at = bar.Find(piece);
            ASSERT_NE(at, nullptr) << piece;
            const platform::Rect r = at->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect();
            // Joins the pieces into one box. Zero width marks that none has been taken yet, so the
            // first is used as it is; joining it with the empty box would stretch the gauge to the
            // screen's origin. Pieces spanning x 100 to 300 and 250 to 400 give 100 to 400.
            gauge = gauge.width > 0 ? platform::Rect::MinMax(std::min(gauge.x, r.x), std::min(gauge.y, r.y),
                                                             std::max(gauge.x + gauge.width, r.x + r.width),
                                                             std::max(gauge.y + gauge.height, r.y + r.height))
                                    : r;
        }
        const platform::Vector3 her = game->PlayerManager->CurrentPlayer->GetTransform().Position();
        // Five points are tested, at 20, 30, 40, 50 and 60.
        for (float ahead = 20; ahead <= 60; ahead += 10) {
            // The points lie on the line x = 0 at height 0, and only her z is used, so her
            // sideways place on the track does not matter.
            const platform::Vector3 p = camera->WorldToScreenPoint({0, 0, her.z + ahead});
            EXPECT_FALSE(p.x > gauge.x && p.x < gauge.x + gauge.width && p.y > gauge.y && p.y < gauge.y + gauge.height)
                << "the track " << ahead << " m ahead, at " << p.y << ", under the style gauge from " << gauge.y
                << " to " << gauge.y + gauge.height;
        }
    }
}

}  // namespace
