#include "app/DollClubHost.h"

#include <memory>
#include <optional>
#include <string>

#include "content/GameSceneBuilder.h"
#include "content/LoadingSceneBuilder.h"
#include "core/DebuggingManager.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/SceneLoader.h"
#include "doll/DollDump.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "levels/Level.h"
#include "levels/LevelManager.h"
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
    // Headless runs take finished loads at a fixed frame, so they repeat; the window never waits.
    engine.Assets().SetContentRoot(context.ContentFolder);
    engine.Assets().SetCompletion(context.Headless ? platform::AssetSystem::Completion::AtFramePoint
                                                   : platform::AssetSystem::Completion::WhenReady);
    OpenServices(engine, context);
    RegisterScenes(engine);
    engine.LoadSceneAdditiveAsync(SceneLoader::LOADING_SCENE);
}

void DollClubHost::OpenServices(platform::Engine& engine, const HostContext& context) {
    GameServices& services = GameServices::Of(engine);
    if (context.DataFolder) {
        services.OpenDataFolder(*context.DataFolder, context.RemoteConfigFile);
    } else if (!context.Headless) {
        // A window always means to save; the front end has said why the folder cannot be used.
        services.SetUnsavedReason("the data folder cannot be used");
    }
    if (!context.DataFolder && !context.RemoteConfigFile.empty()) {
        services.SetRemoteConfigSource(
            std::make_shared<const platform::RemoteConfigSource>(context.RemoteConfigFile));
    }
}

void DollClubHost::RegisterScenes(platform::Engine& engine) {
    engine.RegisterSceneBuilder(SceneLoader::LOADING_SCENE, &LoadingSceneBuilder::Build);
    // The first level to finish loading takes the loading scene away (Level::LoadLevel).
    engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE, &GameSceneBuilder::Build);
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
    if (const LevelManager* levels = game->LevelManager) {
        const int active = levels->ActivatedLevelNumber();
        dump["levelIdentifier"] = active >= 0 ? active + 1 : 0;
        dump["activeSlot"] = active;
        dump["nextSlot"] = levels->NextLevelNumber();
        dump["currentLevelPassed"] = levels->IsCurrentLevelPassed();
        nlohmann::ordered_json slots = nlohmann::ordered_json::array();
        for (const Level* level : levels->Levels) slots.push_back(Level::StateName(level->State()));
        dump["levelSlots"] = slots;
    }
    dump["money"] = game->PlayerManager ? game->PlayerManager->GetTotalCoinCount() : 0;
    dump["sound"] = game->SoundManager && game->SoundManager->IsSoundOn();
    dump["vibration"] = game->VibrationsManager && game->VibrationsManager->IsVibrationOn();
    dump["paused"] = engine.GetTime().TimeScale() == 0.0f;
    dump["panels"] = ShownPanels(engine, game->GetScene());
    dump["debugConsole"] = WantsDebugConsole();
    const std::optional<std::string> problem = GameServices::Of(engine).SaveProblem();
    dump["storage"] = {{"writable", !problem.has_value()},
                       {"problem", problem ? nlohmann::ordered_json(*problem) : nlohmann::ordered_json()}};
    if (game->PlayerManager && game->PlayerManager->CurrentPlayer)
        dump["doll"] = DollDump::Describe(*game->PlayerManager->CurrentPlayer);
}

}  // namespace app
