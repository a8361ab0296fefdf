#include "app/DollClubHost.h"

#include <memory>
#include <string>

#include "app/AdsDump.h"
#include "app/TestAdScreen.h"
#include "content/GameSceneBuilder.h"
#include "content/LoadingSceneBuilder.h"
#include "core/DebuggingManager.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/SceneLoader.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"
#include "platform/services/RemoteConfigSource.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/util/EnumTraits.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "services/VibrationsManager.h"

namespace app {

void DollClubHost::Start(platform::Engine& engine, const HostContext& context) {
    mEngine = &engine;
    engine.GetTime().SetTargetFrameRate(GameManager::TARGET_FRAME_RATE);
    OpenServices(engine, context);
    RegisterScenes(engine);
    StartAds(engine, context);
    engine.LoadSceneAdditiveAsync(SceneLoader::LOADING_SCENE);
}

void DollClubHost::StartAds(platform::Engine& engine, const HostContext& context) {
    platform::TestAdNetwork& network = platform::TestAdNetwork::Get(engine);
    if (!context.AdsSettingsFile.empty())
        network.Configure(platform::TestAdSettings::Read(context.AdsSettingsFile));
    // The ads are set up once, here, before anything can ask for a banner.
    Brevan::Ads::AdsManager::CreateShared(engine, context.AdAppKey);
    TestAdScreen::Create(engine);
}

void DollClubHost::OpenServices(platform::Engine& engine, const HostContext& context) {
    GameServices& services = GameServices::Of(engine);
    if (context.DataFolder) {
        services.OpenDataFolder(*context.DataFolder, context.RemoteConfigFile);
    } else if (!context.RemoteConfigFile.empty()) {
        services.SetRemoteConfigSource(
            std::make_shared<const platform::RemoteConfigSource>(context.RemoteConfigFile));
    }
}

void DollClubHost::RegisterScenes(platform::Engine& engine) {
    engine.RegisterSceneBuilder(SceneLoader::LOADING_SCENE, &LoadingSceneBuilder::Build);
    engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE, [&engine](platform::Scene& scene) {
        GameSceneBuilder::Build(scene);
        // The game takes the loading scene away once the first level's content has loaded. There
        // is no level content yet, so it goes a moment after the game scene is up, long enough to
        // read the full bar.
        if (auto* gameManager = scene.FindObjectOfType<GameManager>(true)) {
            gameManager->InvokeRealtime("CloseLoadingScene", LOADING_LINGER_SECONDS,
                                        [&engine] { engine.UnloadSceneAsync(SceneLoader::LOADING_SCENE); });
        }
    });
}

bool DollClubHost::WantsDebugConsole() const {
    if (!mDebugging && mEngine) mDebugging = mEngine->FindObjectOfType<DebuggingManager>();
    return mDebugging && mDebugging->IsDebugConsoleOn();
}

namespace {

nlohmann::ordered_json ShownPanels(platform::Engine& engine, const platform::Scene& gameScene) {
    nlohmann::ordered_json panels = nlohmann::ordered_json::array();
    for (const platform::Canvas* canvas : platform::Canvas::RootCanvasesInDrawOrder(engine))
        if (&canvas->GetScene() == &gameScene) panels.push_back(canvas->GetGameObject().Name());
    return panels;
}

}  // namespace

void DollClubHost::DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) {
    if (const auto* loader = engine.FindObjectOfType<SceneLoader>())
        dump["loading"] = loader->CurrentProgressValue();
    const GameManager* game = engine.FindObjectOfType<GameManager>();
    if (!game) return;
    dump["mode"] = std::string(platform::EnumName(game->GameType));
    dump["character"] = std::string(platform::EnumName(game->CharacterType));
    dump["level"] = game->CurrentLevelNumber();
    dump["money"] = game->PlayerManager ? game->PlayerManager->GetTotalCoinCount() : 0;
    dump["sound"] = game->SoundManager && game->SoundManager->IsSoundOn();
    dump["vibration"] = game->VibrationsManager && game->VibrationsManager->IsVibrationOn();
    dump["paused"] = engine.GetTime().TimeScale() == 0.0f;
    dump["panels"] = ShownPanels(engine, game->GetScene());
    dump["debugConsole"] = WantsDebugConsole();
    if (const auto* ads = Brevan::Ads::AdsManager::Known(engine)) dump["ads"] = AdsDump::Build(*ads);
}

}  // namespace app
