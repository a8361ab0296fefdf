// The finish as the player sees it, frame by frame, through the real program: level 1 with her whole,
// level 8 after its lasers took her legs, and level 10 (played by the bot, which takes its skill door)
// with her guitar, each played to the result page. On the podium she is large on the screen (once the
// camera has flown to her): while she performs, large and whole, clear of the run's counters. No door
// frame stands between her and the camera, and once the result page is up (and the camera has glided
// back to its place for it) she stands whole, with what she holds, between the money counter and the
// reward card.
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
#include "content/FinishCameraFit.h"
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
#include "ScreenBox.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

using namespace app;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

using FinishScreenBox = app::test_support::ScreenBox;

// What one frame of the finish showed.
struct FinishSeen {
    float time;
    float height;           // her height on the screen, as a share of the screen's
    bool behindFrame;       // a door frame drawn in front of her, over her
    bool resultPage;        // the result page is up
    float headTop;          // pixels
    FinishScreenBox body;   // her whole body with what she holds, pixels
    float cardTop;          // pixels, on the result page
    float counterBottom;    // pixels: the money counter's lower edge, on the result page
    float screenHeight;
    float screenWidth;
    std::string overFace;   // the piece of the interface drawn over her face, if any
    std::string overBody;   // the run's counter drawn over her, if any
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

// Which of the run's counters, drawn and shown, stands over her.
std::string FinishCounterOver(GameManager& game, const FinishScreenBox& her) {
    auto* hud = game.UIManager ? game.UIManager->GetPanelAs<HudPanel>(Panels::Hud) : nullptr;
    if (!hud || !hud->IsShown()) return "";
    const struct {
        const platform::Text* text;
        const char* name;
    } counters[] = {{hud->TotalCoinText, "the money counter"}, {hud->OfferValueText, "the offer counter"}};
    for (const auto& counter : counters) {
        if (!counter.text || !counter.text->GetGameObject().ActiveInHierarchy()) continue;
        if (FinishCovers(counter.text->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect(), her))
            return counter.name;
    }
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
        const FinishScreenBox her = FinishScreenBox::Of(*camera, doll->GetGameObject());
        if (her.Empty()) return;
        FinishSeen seen{};
        seen.body = her;
        seen.time = static_cast<float>(GetEngine().GetTime().GameTime());
        seen.screenHeight = static_cast<float>(camera->PixelHeight());
        seen.screenWidth = static_cast<float>(camera->PixelWidth());
        seen.height = (her.top - her.bottom) / seen.screenHeight;
        for (const platform::GameObject* frame : {finish->SingleDoor, finish->DoubleDoor}) {
            if (!frame || !frame->ActiveInHierarchy()) continue;
            const FinishScreenBox box = FinishScreenBox::Of(*camera, *frame);
            if (box.Overlaps(her) && box.nearest < her.nearest) seen.behindFrame = true;
        }
        auto* panel = game->UIManager ? game->UIManager->GetPanelAs<LevelFinishedPanel>(Panels::Finish) : nullptr;
        seen.resultPage = panel && panel->IsShown();
        BodyPart* head = doll->GetBodyPart(BodyParts::Head);
        const FinishScreenBox face = head ? FinishScreenBox::Of(*camera, head->GetGameObject()) : FinishScreenBox{};
        seen.overFace = FinishOverFace(GetScene(), *game, face);
        seen.overBody = FinishCounterOver(*game, her);
        seen.reviewNotice = FinishReviewNotice(GetScene()) != nullptr;
        if (seen.resultPage) {
            platform::Transform* card = panel->GetTransform().Find(std::string(ResultPanelBuilder::SUCCESS_PAGE) + "/Card");
            if (card) {
                const platform::Rect r = card->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect();
                seen.cardTop = r.y + r.height;
            }
            if (platform::Transform* counter = panel->GetTransform().Find("MoneyTotal"))
                seen.counterBottom = counter->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect().y;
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

TEST(FinishFraming, FromThePodiumToTheResultPageSheIsLargeInClearViewAndWholeAboveTheRewardCard) {
    const struct {
        const char* name;
        int level;
        const char* wait;  // after the first slide of the finger, to the result page; none: the bot plays
        bool asksForReview;
        float largeFrom;    // seconds after she first stands on the podium: from then on she is large
    } cases[] = {
        {"level 1, whole", 1, "wait 28\n", true, 0.0f},
        // The lasers of level 8 take her legs on this line: she stands lower on the podium. Her skill
        // doors at the end send her to the podium from farther off: she is large once the camera's
        // 1 s flight to her is over.
        {"level 8, without her legs", 8, "wait 44\n", false, 1.0f},
        // The bot takes the skill door: she plays the guitar on the podium, and it stays in view too.
        {"level 10, with her guitar", 10, nullptr, false, 1.0f},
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
        std::vector<std::string> args{"--headless", "--size", "540x960", "--data-dir", data.string()};
        if (c.wait) {
            args.insert(args.end(), {"--script", folder.File("finish.txt", std::string("wait 2\nswipe 540 900 540 1500\n"
                                                                                      "wait 3.5\ndrag 540 900 600 900 0.3\n") +
                                                                              c.wait)});
        } else {
            args.insert(args.end(), {"--autoplay", "--time", "56"});
        }
        std::vector<FinishSeen> log;
        auto run = RunProgram(args, [&log](const AppOptions&) { return std::make_unique<FinishHost>(log); });
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_FALSE(log.empty()) << "she never stood on the podium";
        ASSERT_TRUE(std::any_of(log.begin(), log.end(), [](const FinishSeen& s) { return s.resultPage; }))
            << "the result page came up";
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
        // While she performs, from the end of the camera's 1 s flight to her until the page opens,
        // she is large and whole on the screen, clear of the run's counters.
        const float flown = log.front().time + 1.0f;
        const auto performing = [flown](const FinishSeen& s) { return s.time >= flown && !s.resultPage; };
        ASSERT_TRUE(std::any_of(log.begin(), log.end(), performing)) << "she performed before the page opened";
        const auto smallPerforming =
            first([&](const FinishSeen& s) { return performing(s) && s.height < 0.35f; });
        EXPECT_TRUE(smallPerforming == log.end())
            << "she performs small at " << smallPerforming->time << " s: " << smallPerforming->height
            << " of the screen's height";
        const auto offScreen = first([&](const FinishSeen& s) {
            return performing(s) && (s.body.left < 0 || s.body.right > s.screenWidth || s.body.bottom < 0 ||
                                     s.body.top > s.screenHeight);
        });
        EXPECT_TRUE(offScreen == log.end())
            << "she performs partly off the screen at " << offScreen->time << " s: " << offScreen->body.left << ".."
            << offScreen->body.right << " x " << offScreen->body.bottom << ".." << offScreen->body.top << " px";
        const auto counterOver = first([&](const FinishSeen& s) { return performing(s) && !s.overBody.empty(); });
        EXPECT_TRUE(counterOver == log.end())
            << counterOver->overBody << " over her at " << counterOver->time << " s";
        // On the result page, once the camera has glided to its place there, she stands whole, feet
        // to head and what she holds, between the money counter and the card.
        const float pageOpened = std::find_if(log.begin(), log.end(), [](const FinishSeen& s) { return s.resultPage; })->time;
        const float glided = pageOpened + FinishCameraFit::GLIDE_SECONDS;
        const auto low = first([glided](const FinishSeen& s) {
            return s.resultPage && s.time >= glided && s.body.bottom <= s.cardTop;
        });
        EXPECT_TRUE(low == log.end()) << "her lowest point at " << low->body.bottom << " px, under the card's top at "
                                      << low->cardTop << " px, at " << low->time << " s";
        const auto high = first([glided](const FinishSeen& s) {
            return s.resultPage && s.time >= glided && s.body.top >= s.counterBottom;
        });
        EXPECT_TRUE(high == log.end()) << "her highest point at " << high->body.top
                                       << " px, over the money counter's lower edge at " << high->counterBottom
                                       << " px, at " << high->time << " s";
    }
}

}  // namespace
