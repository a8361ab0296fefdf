#include "app/DollClubHost.h"

#include <cmath>
#include <memory>
#include <string>

#include "club/AreaBase.h"
#include "club/AreaManager.h"
#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "club/UnitBase.h"
#include "content/GameSceneBuilder.h"
#include "content/LoadingSceneBuilder.h"
#include "core/DebuggingManager.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/SceneLoader.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"
#include "platform/services/RemoteConfigSource.h"
#include "platform/ui/Canvas.h"
#include "platform/util/EnumTraits.h"
#include "services/SoundManager.h"
#include "services/VibrationsManager.h"

namespace app {

void DollClubHost::Start(platform::Engine& engine, const HostContext& context) {
    mEngine = &engine;
    engine.GetTime().SetTargetFrameRate(GameManager::TARGET_FRAME_RATE);
    OpenServices(engine, context);
    RegisterScenes(engine);
    engine.LoadSceneAdditiveAsync(SceneLoader::LOADING_SCENE);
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

// Per area, per unit: purchase state, money paid in, price, whether a doll is placed and its life.
nlohmann::ordered_json ClubState(const AreaManager& areas) {
    nlohmann::ordered_json club = nlohmann::ordered_json::object();
    for (const AreaBase* area : areas.AreaList) {
        if (!area) continue;
        nlohmann::ordered_json units = nlohmann::ordered_json::array();
        for (const UnitBase* unit : area->UnitList) {
            if (!unit) continue;
            units.push_back({{"id", unit->ID},
                             {"state", std::string(platform::EnumName(unit->GetState()))},
                             {"deposited", unit->UnitData.DepositedPrice},
                             {"price", unit->TotalPrice},
                             {"hasDoll", unit->UnitData.HasDoll},
                             {"remainingHp", unit->UnitData.RemainingHp}});
        }
        club[area->SaveKey()] = std::move(units);
    }
    return club;
}

nlohmann::ordered_json OverdogState(const Overdog& overdog) {
    const platform::Vector3 at = overdog.GetTransform().Position();
    auto round = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    return {{"position", {round(at.x), round(at.y), round(at.z)}},
            {"dolls", overdog.Dolls.size()},
            {"state", std::string(platform::EnumName(overdog.State))}};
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
    if (game->AreaManager) dump["club"] = ClubState(*game->AreaManager);
    if (game->OverdogManager && game->OverdogManager->Overdog)
        dump["overdog"] = OverdogState(*game->OverdogManager->Overdog);
}

}  // namespace app
