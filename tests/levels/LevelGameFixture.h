#pragma once
// A game with the level manager and its twelve slots over the real content folder (or one a test
// makes), an in-memory store and a recording analytics sink. SaveRecord / SetPassed write what an
// earlier run left behind; Start runs the game manager's start-up, Frames runs the frames after it.
#include <optional>
#include <string>

#include "core/GameFixture.h"
#include "core/JsonConverter.h"
#include "doll/PlayerManager.h"
#include "levels/Level.h"
#include "levels/LevelManager.h"
#include "levels/LevelSlots.h"
#include "platform/assets/ContentFolder.h"
#include "platform/scene/Scene.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"

class LevelGameFixture : public GameFixture {
public:
    explicit LevelGameFixture(int slots = LevelSlots::COUNT) {
        std::string error;
        if (auto content = platform::ContentFolder::Locate({}, error))
            engine.Assets().SetContentRoot(*content);
        gameManager->RemoteConfigManager = &Add<Brevan::RemoteConfig::RemoteConfigManager>();
        gameManager->JsonConverter = &Add<JsonConverter>();
        gameManager->PlayerManager = &Add<PlayerManager>();
        gameManager->CustomEventManager = &Add<Brevan::Events::CustomEventManager>();
        platform::Scene& scene = engine.MainScene();
        platform::GameObject& object = scene.CreateObject("LevelManager", &root->GetTransform());
        levels = &object.AddComponent<LevelManager>();
        for (int slot = 0; slot < slots; ++slot) {
            Level& level = scene.CreateObject(LevelSlots::ObjectName(slot), &object.GetTransform())
                               .AddComponent<Level>();
            level.Address = LevelSlots::Address(slot);
            levels->Levels.push_back(&level);
        }
        finish = &scene.CreateObject("LevelFinishPlatform").AddComponent<CustomBehaviour>();
        levels->LevelFinishPlatform = finish;
        gameManager->LevelManager = levels;
    }

    // The player record a previous run saved: its level number and selected slot.
    void SaveRecord(int levelNumber, int selectedSlot = 0) {
        PlayerData record = PlayerData::FirstRun();
        record.LevelNumber = levelNumber;
        record.SelectedLevelNumber = selectedSlot;
        store->SetString("PlayerData", platform::ToJson(record));
        store->Flush();
    }
    void SetPassed(bool passed) {
        store->SetInt("CurrentLevelPassed", passed ? 1 : 0);
        store->Flush();
    }
    std::optional<int> StoredPassed() const {
        const auto value = store->FlushedValue("CurrentLevelPassed");
        if (!value) return std::nullopt;
        return std::get<int>(*value);
    }

    void Frames(int count = 1) { engine.StepFrames(count); }

    Level& Slot(int index) { return *levels->Levels[static_cast<std::size_t>(index)]; }
    int Active() const { return levels->ActivatedLevelNumber(); }

    // Starts the game and lets the first level load.
    void StartAndLoad() {
        Start();
        Frames(1);
    }

    LevelManager* levels = nullptr;
    CustomBehaviour* finish = nullptr;
};
