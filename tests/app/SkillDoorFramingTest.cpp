// A skill row as the player sees it, through the real program: level 8 played from the menu through
// its row of skill doors. While she stands on the risen lift and performs the skill she chose, the
// row's doors in front of her leave her in clear view. In the close-ups of a row (a skill row, a
// body resizer) the HUD's style gauge leaves the row's signs clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/DollClubHost.h"
#include "content/GameSceneBuilder.h"
#include "content/HudStyleBarTuck.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "input/CameraManager.h"
#include "input/HudPanel.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "ScreenBox.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "ui/UIManager.h"
#include "track/GateLabel.h"
#include "track/SkillDoor.h"
#include "track/SkillSelector.h"

using namespace app;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

using SkillScreenBox = app::test_support::ScreenBox;

// One frame a probe looked at. An empty coveredBy means the view was clear; frames are logged
// either way, so an empty log means the situation never came up.
struct SkillSeen {
    float time;
    std::string coveredBy;  // the door drawn in front of her, over her, if any
};

// Looks at each frame in which she stands on a row's lift.
class SkillProbe final : public platform::Component {
public:
    // Points at a vector owned by the test and has to be set before the first LateUpdate, as it is
    // used without a null check.
    std::vector<SkillSeen>* Log = nullptr;

    void LateUpdate() override {
        GameManager* game = GetScene().FindObjectOfType<GameManager>(true);
        const platform::Camera* camera = platform::Camera::Main(GetEngine());
        Player* doll = game && game->PlayerManager ? game->PlayerManager->CurrentPlayer : nullptr;
        if (!camera || !doll || !doll->SkillSequenceActive) return;
        for (SkillSelector* row : GetScene().FindObjectsOfType<SkillSelector>()) {
            if (!row->PlayerPos) continue;
            const platform::Vector3 stand = row->PlayerPos->Position(), at = doll->GetTransform().Position();
            // She counts as standing on the lift when her z is within 0.01 of the row's spot and
            // she is at least 0.9 above it. With the spot at height 0, a doll at 0.5 is still
            // rising and is passed over.
            if (std::abs(stand.z - at.z) > 0.01f || at.y < stand.y + 0.9f) continue;  // not risen on it
            SkillScreenBox her;
            // Her box on the screen grows around every visible renderer below her object, so
            // hidden parts do not make it larger.
            for (const platform::Renderer* r : doll->GetGameObject().GetComponentsInChildren<platform::Renderer>())
                if (r->IsVisible()) her.Add(*camera, *r);
            SkillSeen seen{static_cast<float>(GetEngine().GetTime().GameTime()), ""};
            for (SkillDoor* door : row->SkillDoors) {
                SkillScreenBox box;
                for (const platform::Renderer* r : door->GetGameObject().GetComponentsInChildren<platform::Renderer>())
                    if (r->IsVisible()) box.Add(*camera, *r);
                // Both conditions are needed: a door behind her may overlap her on the screen
                // without hiding her. If several doors cover her, the last one found is named.
                if (box.Overlaps(her) && box.nearest < her.nearest) seen.coveredBy = door->GetGameObject().Name();
            }
            Log->push_back(seen);
        }
    }
};

// Looks at each frame of a row's close-up, once the gauge has had its time to slide away: a sign the
// style gauge lies over.
class SignProbe final : public platform::Component {
public:
    std::vector<SkillSeen>* Log = nullptr;

    void LateUpdate() override {
        GameManager* game = GetScene().FindObjectOfType<GameManager>(true);
        const platform::Camera* camera = platform::Camera::Main(GetEngine());
        if (!camera || !game || !game->CameraManager || !game->UIManager) return;
        const std::string& option = game->CameraManager->CurrentOptionName();
        const float now = static_cast<float>(GetEngine().GetTime().GameTime());
        // Any other camera option ends the close-up and clears the start time, so the next
        // close-up gives the gauge its full time again.
        if (option != "BodyResize" && option != "SkillDoor") {
            mCloseUpSince = -1;
            return;
        }
        if (mCloseUpSince < 0) mCloseUpSince = now;
        // Frames in which the gauge may still be sliding are neither judged nor logged.
        if (now < mCloseUpSince + HudStyleBarTuck::TUCK_SECONDS) return;
        auto* hud = game->UIManager->GetPanelAs<HudPanel>(Panels::Hud);
        if (!hud || !hud->IsShown() || !hud->ScoreSlider) return;
        const platform::Rect r =
            hud->ScoreSlider->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect();
        SkillScreenBox gauge;
        // The gauge is a UI rectangle, already in screen pixels, so its box is filled in directly
        // instead of being projected through the camera. Its depth plays no part; only the overlap
        // is tested.
        gauge.left = r.x, gauge.right = r.x + r.width, gauge.bottom = r.y, gauge.top = r.y + r.height;
        SkillSeen seen{static_cast<float>(GetEngine().GetTime().GameTime()), ""};
        for (GateLabel* label : GetScene().FindObjectsOfType<GateLabel>()) {
            SkillScreenBox box;
            // Takes just the renderers on the label's own object, not those of its children.
            for (const platform::Renderer* each : label->GetGameObject().GetComponents<platform::Renderer>())
                if (each->IsVisible()) box.Add(*camera, *each);
            if (box.Overlaps(gauge)) seen.coveredBy = label->GetGameObject().Name();
        }
        Log->push_back(seen);
    }

private:
    // Game time at which the current close-up began; negative while there is none.
    float mCloseUpSince = -1;
};

class SkillHost final : public GameHost {
public:
    // Keeps references only, so both vectors must outlive the host. The tests declare them before
    // the run that holds it.
    SkillHost(std::vector<SkillSeen>& log, std::vector<SkillSeen>& signs) : mLog(log), mSigns(signs) {}
    std::string Name() const override { return "game"; }
    void Start(platform::Engine& engine, const HostContext& context) override {
        mGame.Start(engine, context);
        engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE, [this](platform::Scene& scene) {
            // The scene is built by the game's own builder first and the probes are added
            // afterwards, so they watch the real level without taking part in it. Their logs are
            // set here, before they first run.
            GameSceneBuilder::Build(scene);
            scene.CreateObject("SkillProbe").AddComponent<SkillProbe>().Log = &mLog;
            scene.CreateObject("SignProbe").AddComponent<SignProbe>().Log = &mSigns;
        });
    }
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override {
        mGame.DumpState(engine, dump);
    }

private:
    DollClubHost mGame;
    std::vector<SkillSeen>& mLog;
    std::vector<SkillSeen>& mSigns;
};

TEST(SkillDoorFraming, SheStandsInClearViewOverTheDoorsWhileSheShowsHerSkill) {
    TempFolder folder;
    const std::string dir = folder.Path().string();
    // A separate run of the program stores the save in the folder the game is then started with,
    // so the game opens at level 8.
    ASSERT_EQ(RunProgram({"prefs", "--data-dir", dir, "set-string", "PlayerData",
                          R"({"Name":"","LevelNumber":8,"CoinCount":0,"SelectedPlayerId":0})"})
                  .status,
              0);
    // Through level 8's row of skill doors, 14 s after the start.
    const std::string script =
        folder.File("skill.txt", "wait 2\nswipe 540 900 540 1500\nwait 3.5\ndrag 540 900 600 900 0.3\nwait 15\n");
    std::vector<SkillSeen> log, signs;
    // The script lasts 2 + 0.2 + 3.5 + 0.3 + 15 = 21 s, counting 0.2 s for the swipe, which leaves
    // some seconds after the row at 14 s.
    auto run = RunProgram({"--headless", "--size", "540x960", "--data-dir", dir, "--script", script},
                          [&log, &signs](const AppOptions&) { return std::make_unique<SkillHost>(log, signs); });
    ASSERT_EQ(run.status, 0) << run.err;
    // Without this the test would also pass when she never reached the lift, as there would be
    // nothing to find fault with.
    ASSERT_FALSE(log.empty()) << "she never stood on the row's lift";
    const auto covered = std::find_if(log.begin(), log.end(), [](const SkillSeen& s) { return !s.coveredBy.empty(); });
    // gtest evaluates the message only when the check fails, and then covered points at a real
    // entry, so the end of the log is never read.
    EXPECT_TRUE(covered == log.end()) << covered->coveredBy << " stands over her at " << covered->time << " s";
}

TEST(SkillDoorFraming, TheStyleGaugeLeavesTheRowsSignsClearInTheCloseUps) {
    // Level 7's breasts and hips resizers, level 8's skill row.
    for (int level : {7, 8}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // A new folder for each level, so nothing saved while playing level 7 reaches the run of
        // level 8.
        TempFolder folder;
        const std::string dir = folder.Path().string();
        ASSERT_EQ(RunProgram({"prefs", "--data-dir", dir, "set-string", "PlayerData",
                              "{\"Name\":\"\",\"LevelNumber\":" + std::to_string(level) +
                                  ",\"CoinCount\":0,\"SelectedPlayerId\":0}"})
                      .status,
                  0);
        const std::string script = folder.File(
            "rows.txt", "wait 2\nswipe 540 900 540 1500\nwait 3.5\ndrag 540 900 600 900 0.3\nwait 20\n");
        // The host fills both logs, but only the signs are judged here.
        std::vector<SkillSeen> log, signs;
        auto run = RunProgram({"--headless", "--size", "540x960", "--data-dir", dir, "--script", script},
                              [&log, &signs](const AppOptions&) { return std::make_unique<SkillHost>(log, signs); });
        ASSERT_EQ(run.status, 0) << run.err;
        // Guards against passing without a single close-up frame in which the gauge had finished
        // moving.
        ASSERT_FALSE(signs.empty()) << "no close-up of a row";
        const auto covered =
            std::find_if(signs.begin(), signs.end(), [](const SkillSeen& s) { return !s.coveredBy.empty(); });
        EXPECT_TRUE(covered == signs.end())
            << "the style gauge over the sign " << covered->coveredBy << " at " << covered->time << " s";
    }
}

}  // namespace
