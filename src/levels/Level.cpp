/*
 * Takes one level slot through loading, activation, deactivation and release. LoadLevel starts an
 * asynchronous read whose parsing runs on a worker; OnLoadCompleted stores the result and
 * activates the level if that was asked for. Activate may come before the file is there, so
 * mActivateWhenLoaded carries the request until the load ends. Content is built from
 * LoadedLevelPrefab and reached through GetLevelPrefab, because the raw pointer alone does not
 * tell whether the instance still exists.
 */
#include "levels/Level.h"

#include "content/LevelContentBuilder.h"
#include "levels/LevelFileReader.h"
#include "levels/LevelPrefab.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

void Level::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
}

bool Level::IsLoading() const {
    return mLoadHandle && mLoadHandle->Status() == platform::AssetStatus::Loading;
}

void Level::LoadLevel(bool activateAfterLoad) {
    // A failed load leaves both tests false, so calling again retries the file.
    if (LoadedLevelPrefab || IsLoading()) return;
    platform::DebugLog::Log(std::string(LOADED_LOG) + GetGameObject().Name());
    mActivateWhenLoaded = activateAfterLoad;
    // The reader runs on the asset worker: it may only read its text.
    mLoadHandle = GetEngine().Assets().LoadAsync<LevelData>(
        Address, [address = Address](const std::string& text, std::string& error) -> LevelDataPtr {
            LevelFileReader::Result result = LevelFileReader::Read(text);
            if (!result.Level) error = LevelFileReader::Summary(address, result.Problems);
            return result.Level;
        });
    platform::WeakLife life = Watch();
    // The load may complete after this slot is destroyed, so the callback checks the life token
    // before it touches `this`.
    mLoadHandle->Completed = [this, life](platform::AssetHandle& handle) {
        if (!life.expired()) OnLoadCompleted(handle);
    };
}

void Level::OnLoadCompleted(platform::AssetHandle& handle) {
    const bool activate = mActivateWhenLoaded;
    mActivateWhenLoaded = false;
    LoadedLevelPrefab = handle.Get<LevelData>();
    if (!LoadedLevelPrefab) {
        platform::DebugLog::Log("Level " + GetGameObject().Name() + " has no content: " + handle.Error());
        // Nothing to show, but the menu must not stay hidden behind the loading screen.
        if (activate) UnloadLoadingScene();
        return;
    }
    if (!activate) return;
    // The content is built before the loading scene goes, so the level is in place by then.
    Activate();
    UnloadLoadingScene();
}

void Level::UnloadLoadingScene() {
    platform::Engine& engine = GetEngine();
    if (engine.SceneCount() > 1 && engine.GetScene(LOADING_SCENE)) engine.UnloadSceneAsync(LOADING_SCENE);
}

void Level::Activate() {
    if (!LoadedLevelPrefab) {
        // This cannot loop: OnLoadCompleted calls Activate only with a level in hand, so a failed
        // load ends there.
        if (IsLoading())
            mActivateWhenLoaded = true;
        else
            LoadLevel(true);
        return;
    }
    GetGameObject().SetActive(true);
    if (GetLevelPrefab()) return;  // already built: activating twice keeps the one instance
    mLevelPrefab = &LevelContentBuilder::Build(GetScene(), GetTransform(), LoadedLevelPrefab);
    mLevelPrefabLife = mLevelPrefab->Watch();
    if (::GameManager* gameManager = GetGameManager()) mLevelPrefab->Initialize(*gameManager);
}

void Level::Deactivate() {
    // Cleared before the early return, because a slot that is still loading may be inactive and
    // its pending activation must be cancelled too.
    mActivateWhenLoaded = false;
    if (!GetGameObject().ActiveSelf()) return;
    GetGameObject().SetActive(false);
    if (LevelPrefab* instance = GetLevelPrefab()) GetScene().DestroyImmediate(instance->GetGameObject());
    mLevelPrefab = nullptr;
}

void Level::UnloadLevel() {
    if (!LoadedLevelPrefab) return;
    GetEngine().Assets().Release(mLoadHandle);
    platform::DebugLog::Log(std::string(UNLOADED_LOG) + GetGameObject().Name());
    GetEngine().Assets().FreeUnusedAssets();
    LoadedLevelPrefab = nullptr;
}

LevelPrefab* Level::GetLevelPrefab() const {
    return mLevelPrefabLife.expired() ? nullptr : mLevelPrefab;
}

Level::SlotState Level::State() const {
    // The order of the tests matters: an active slot normally has a loaded level as well, and
    // ReplaceLoadedLevel can supply a level while a load runs or after one failed, which then
    // counts as loaded.
    if (GetGameObject().ActiveSelf() && GetLevelPrefab()) return SlotState::Active;
    if (LoadedLevelPrefab) return SlotState::Loaded;
    if (IsLoading()) return SlotState::Loading;
    if (mLoadHandle && mLoadHandle->Status() == platform::AssetStatus::Failed) return SlotState::Failed;
    return SlotState::Unloaded;
}

const char* Level::StateName(SlotState state) {
    switch (state) {
        case SlotState::Unloaded:
            return "unloaded";
        case SlotState::Loading:
            return "loading";
        case SlotState::Loaded:
            return "loaded";
        case SlotState::Active:
            return "active";
        case SlotState::Failed:
            return "failed";
    }
    return "unloaded";
}

void Level::OnDestroy() {
    // The engine's asset system outlives the scenes; what this slot held is given back.
    if (mLoadHandle) GetEngine().Assets().Release(mLoadHandle);
    CustomBehaviour::OnDestroy();
}
