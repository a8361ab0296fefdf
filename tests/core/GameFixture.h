#pragma once
// A small game scene for tests: one engine, an in-memory preference store, a recording analytics sink,
// a remote-config source from text, and one (inactive) object that carries the game manager and
// whichever managers a test adds. Start() activates the object, so the game manager wakes up and runs
// its start-up with the references the test has set.
#include <memory>
#include <string>
#include <string_view>

#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/PlayerData.h"
#include "platform/engine/Engine.h"
#include "platform/services/RecordingAnalyticsSink.h"
#include "platform/services/RemoteConfigSource.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/util/DebugLog.h"

class GameFixture {
public:
    GameFixture() {
        platform::DebugLog::SetEchoToStderr(false);
        GameServices& services = GameServices::Of(engine);
        services.SetPreferenceStore(store);
        services.SetAnalyticsSink(analytics);
        root = &engine.MainScene().CreateObject("GameManager");
        root->SetActive(false);
        gameManager = &root->AddComponent<GameManager>();
    }

    // Remote values for this run (call before Start).
    void SetRemoteConfig(std::string_view json) {
        GameServices::Of(engine).SetRemoteConfigSource(std::make_shared<const platform::RemoteConfigSource>(
            platform::RemoteConfigSource::FromText(json, "test")));
    }

    template <typename T>
    T& Add() {
        return root->AddComponent<T>();
    }

    // Wakes the game manager: the start-up runs.
    void Start() { root->SetActive(true); }

    // The player record as a new process would read it (after the last flush).
    PlayerData FlushedPlayerData() const {
        PlayerData record;
        const auto value = store->FlushedValue("PlayerData");
        if (value) platform::FromJson(std::get<std::string>(*value), record);
        return record;
    }

    platform::Engine engine;
    std::shared_ptr<platform::MemoryPreferenceStore> store =
        std::make_shared<platform::MemoryPreferenceStore>();
    std::shared_ptr<platform::RecordingAnalyticsSink> analytics =
        std::make_shared<platform::RecordingAnalyticsSink>();
    platform::GameObject* root = nullptr;
    GameManager* gameManager = nullptr;
};
