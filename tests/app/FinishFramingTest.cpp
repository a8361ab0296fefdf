// The finish as the player sees it, frame by frame, through the real program: level 1 with her whole,
// and level 8 after its lasers took her legs, played from the menu to the result page. On the podium
// she is large on the screen (once the camera has flown to her), no door frame stands between her and
// the camera, and once the result page is up her head stays on the screen above the reward card.
// Nothing of the interface lies over her face meanwhile: neither the run's style gauge while the
// camera flies to her, nor the page's title, nor the store-review notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ClubVisitSupport.h"
#include "app/DollClubHost.h"
#include "content/GameOverlayBuilder.h"
#include "content/GameSceneBuilder.h"
#include "content/ResultPanelBuilder.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "doll/BodyPart.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "finish/LevelFinishPlatform.h"
#include "input/HudPanel.h"
#include "levels/LevelManager.h"
#include "panels/LevelFinishedPanel.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

using namespace app;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// A box on the screen (pixels, origin bottom-left) and the nearest depth of what it covers.
struct FinishScreenBox {
    float left = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest(), top = std::numeric_limits<float>::lowest();
    float nearest = std::numeric_limits<float>::max();
    bool Empty() const { return left > right; }
    bool Overlaps(const FinishScreenBox& o) const {
        return !Empty() && !o.Empty() && left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// The screen box of every visible renderer under `root` that lies in front of the camera.
FinishScreenBox FinishBoxOf(const platform::Camera& camera, const platform::GameObject& root) {
    FinishScreenBox box;
    for (const platform::Renderer* renderer : root.GetComponentsInChildren<platform::Renderer>()) {
        if (!renderer->IsVisible()) continue;
        const platform::Bounds b = renderer->WorldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const platform::Vector3 at{corner & 1 ? b.Max.x : b.Min.x, corner & 2 ? b.Max.y : b.Min.y,
                                       corner & 4 ? b.Max.z : b.Min.z};
            const platform::Vector3 p = camera.WorldToScreenPoint(at);
            if (p.z <= 0) continue;
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.bottom = std::min(box.bottom, p.y);
            box.top = std::max(box.top, p.y);
            box.nearest = std::min(box.nearest, p.z);
        }
    }
    return box;
}

// What one frame of the finish showed.
struct FinishSeen {
    float time;
    float height;           // her height on the screen, as a share of the screen's
    bool behindFrame;       // a door frame drawn in front of her, over her
    bool resultPage;        // the result page is up
    float headTop;          // pixels
    float cardTop;          // pixels, on the result page
    float screenHeight;
    std::string overFace;   // the piece of the interface drawn over her face, if any
    bool reviewNotice;      // the store-review notice is up
};

bool FinishCovers(const platform::Rect& r, const FinishScreenBox& box) {
    return r.width > 0 && r.height > 0 && !box.Empty() && r.x < box.right && box.left < r.x + r.width &&
           r.y < box.top && box.bottom < r.y + r.height;
}

const platform::Transform* FinishReviewNotice(platform::Scene& scene) {
    const platform::GameObject* overlay = scene.Find(GameOverlayBuilder::CANVAS);
    const platform::Transform* notice =
        overlay ? overlay->GetTransform().Find(std::string(GameOverlayBuilder::REVIEW_NOTICE_AREA) + "/" +
                                               GameOverlayBuilder::REVIEW_NOTICE)
                : nullptr;
    const bool shown = notice && notice->GetGameObject().ActiveInHierarchy() &&
                       !notice->GetGameObject().GetComponent<platform::Text>()->GetText().empty();
    return shown ? notice : nullptr;
}

// What of the interface, drawn and shown, stands over her face.
std::string FinishOverFace(platform::Scene& scene, GameManager& game, const FinishScreenBox& face) {
    auto* hud = game.UIManager ? game.UIManager->GetPanelAs<HudPanel>(Panels::Hud) : nullptr;
    if (hud && hud->IsShown() && hud->ScoreSlider &&
        FinishCovers(hud->ScoreSlider->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect(),
                     face))
        return "the style gauge";
    auto* page = game.UIManager ? game.UIManager->GetPanelAs<LevelFinishedPanel>(Panels::Finish) : nullptr;
    const platform::Transform* title =
        page && page->IsShown() ? page->GetTransform().Find(std::string(ResultPanelBuilder::SUCCESS_PAGE) + "/Title")
                                : nullptr;
    if (title && title->GetGameObject().ActiveInHierarchy()) {
        // The band its letters fill, not the whole of its rectangle.
        const auto* rect = title->GetGameObject().GetComponent<platform::RectTransform>();
        const float letters = title->GetGameObject().GetComponent<platform::Text>()->FontSize / rect->SizeDelta.y;
        platform::Rect band = rect->GetScreenRect();
        band.y += band.height * (1 - letters) / 2;
        band.height *= letters;
        if (FinishCovers(band, face)) return "the title";
    }
    const platform::Transform* notice = FinishReviewNotice(scene);
    if (notice && FinishCovers(notice->Parent()->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect(),
                     face))
        return "the review notice";
    return "";
}

// Looks at the finish each frame, after the camera has moved, from when she stands on the podium.
class FinishProbe final : public platform::Component {
public:
    std::vector<FinishSeen>* Log = nullptr;

    void LateUpdate() override {
        GameManager* game = GetScene().FindObjectOfType<GameManager>(true);
        const platform::Camera* camera = platform::Camera::Main(GetEngine());
        if (!game || !camera || !game->PlayerManager || !game->LevelManager) return;
        auto* finish = static_cast<LevelFinishPlatform*>(game->LevelManager->LevelFinishPlatform);
        Player* doll = game->PlayerManager->CurrentPlayer;
        if (!finish || !doll || doll->GetTransform().Parent() != finish->PlayerPos) return;
        const FinishScreenBox her = FinishBoxOf(*camera, doll->GetGameObject());
        if (her.Empty()) return;
        FinishSeen seen{};
        seen.time = static_cast<float>(GetEngine().GetTime().GameTime());
        seen.screenHeight = static_cast<float>(camera->PixelHeight());
        seen.height = (her.top - her.bottom) / seen.screenHeight;
        for (const platform::GameObject* frame : {finish->SingleDoor, finish->DoubleDoor}) {
            if (!frame || !frame->ActiveInHierarchy()) continue;
            const FinishScreenBox box = FinishBoxOf(*camera, *frame);
            if (box.Overlaps(her) && box.nearest < her.nearest) seen.behindFrame = true;
        }
        auto* panel = game->UIManager ? game->UIManager->GetPanelAs<LevelFinishedPanel>(Panels::Finish) : nullptr;
        seen.resultPage = panel && panel->IsShown();
        BodyPart* head = doll->GetBodyPart(BodyParts::Head);
        const FinishScreenBox face = head ? FinishBoxOf(*camera, head->GetGameObject()) : FinishScreenBox{};
        seen.overFace = FinishOverFace(GetScene(), *game, face);
        seen.reviewNotice = FinishReviewNotice(GetScene()) != nullptr;
        if (seen.resultPage) {
            platform::Transform* card = panel->GetTransform().Find(std::string(ResultPanelBuilder::SUCCESS_PAGE) + "/Card");
            if (card) {
                const platform::Rect r = card->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect();
                seen.cardTop = r.y + r.height;
            }
            seen.headTop = face.top;
        }
        Log->push_back(seen);
    }
};

class FinishHost final : public GameHost {
public:
    explicit FinishHost(std::vector<FinishSeen>& log) : mLog(log) {}
    std::string Name() const override { return "game"; }
    void Start(platform::Engine& engine, const HostContext& context) override {
        mGame.Start(engine, context);
        engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE, [this](platform::Scene& scene) {
            GameSceneBuilder::Build(scene);
            scene.CreateObject("FinishProbe").AddComponent<FinishProbe>().Log = &mLog;
        });
    }
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override {
        mGame.DumpState(engine, dump);
    }

private:
    DollClubHost mGame;
    std::vector<FinishSeen>& mLog;
};

TEST(FinishFraming, FromThePodiumToTheResultPageSheIsLargeInClearViewAndAboveTheRewardCard) {
    const struct {
        const char* name;
        int level;
        const char* wait;  // after the first slide of the finger, to the result page
        bool asksForReview;
        float largeFrom;    // seconds after she first stands on the podium: from then on she is large
    } cases[] = {
        {"level 1, whole", 1, "wait 28\n", true, 0.0f},
        // The lasers of level 8 take her legs on this line: she stands lower on the podium. Her skill
        // doors at the end send her to the podium from farther off: she is large once the camera's
        // 1 s flight to her is over.
        {"level 8, without her legs", 8, "wait 44\n", false, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto data = folder.Path() / "data";
        test_support::PrepareSavings(data, 0);
        ASSERT_EQ(RunProgram({"prefs", "--data-dir", data.string(), "set-string", "PlayerData",
                              "{\"Name\":\"\",\"LevelNumber\":" + std::to_string(c.level) +
                                  ",\"CoinCount\":0,\"SelectedPlayerId\":0}"})
                      .status,
                  0);
        const std::string script = folder.File("finish.txt", std::string("wait 2\nswipe 540 900 540 1500\nwait 3.5\n"
                                                                          "drag 540 900 600 900 0.3\n") +
                                                                  c.wait);
        std::vector<FinishSeen> log;
        auto run = RunProgram({"--headless", "--size", "540x960", "--data-dir", data.string(), "--script", script},
                              [&log](const AppOptions&) { return std::make_unique<FinishHost>(log); });
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_FALSE(log.empty()) << "she never stood on the podium";
        ASSERT_TRUE(log.back().resultPage) << "the result page came up";
        // The first frame that shows each fault, so one fault gives one line.
        const auto first = [&log](auto fault) { return std::find_if(log.begin(), log.end(), fault); };
        const float largeFrom = log.front().time + c.largeFrom;
        const auto small = first([largeFrom](const FinishSeen& s) { return s.time >= largeFrom && s.height < 0.15f; });
        EXPECT_TRUE(small == log.end()) << "she stands small on the podium at " << small->time << " s: "
                                        << small->height << " of the screen's height";
        const auto hidden = first([](const FinishSeen& s) { return s.behindFrame; });
        EXPECT_TRUE(hidden == log.end()) << "a door frame stands over her at " << hidden->time << " s";
        const auto covered = first([](const FinishSeen& s) { return s.resultPage && s.headTop <= s.cardTop; });
        EXPECT_TRUE(covered == log.end()) << "her head under the reward card at " << covered->time << " s";
        const auto overFace = first([](const FinishSeen& s) { return !s.overFace.empty(); });
        EXPECT_TRUE(overFace == log.end()) << overFace->overFace << " over her face at " << overFace->time << " s";
        EXPECT_EQ(std::any_of(log.begin(), log.end(), [](const FinishSeen& s) { return s.reviewNotice; }),
                  c.asksForReview)
            << "the review notice shows over the finish of the levels that ask for a review";
        const auto cut = first([](const FinishSeen& s) { return s.resultPage && s.headTop > s.screenHeight; });
        EXPECT_TRUE(cut == log.end()) << "her head off the top of the screen at " << cut->time << " s";
    }
}

}  // namespace
