#pragma once
// One level slot: it owns one level file (its content asset), loads it asynchronously on request,
// builds the level's content as a child when activated, destroys that content when deactivated,
// and gives the loaded file back when the level is left for good. LevelManager drives the slots.
//
// States: not loaded; loading (maybe to be activated when done); loaded and inactive (preloaded);
// loaded and active with a content instance. A load that fails (no file, a malformed file) logs
// one line naming the file, the member path and what is wrong, and leaves the slot without
// content; when that load was to activate the level, the loading scene is still taken away so the
// menu stays reachable.
//
// Activate while this slot's preload is still running: the load goes on and the level is
// activated when it completes (nothing is lost, and no second load starts); a Deactivate before
// then cancels that.
//
// Scene data: Address (set by the game scene's builder). Lifetime: a child of the level manager's
// object; the content instance is its child. Main thread only.
#include <string>

#include "core/CustomBehaviour.h"
#include "levels/LevelData.h"
#include "platform/assets/AssetHandle.h"

class LevelPrefab;

class Level : public CustomBehaviour {
public:
    static constexpr const char* LOADED_LOG = "Loaded :";
    static constexpr const char* UNLOADED_LOG = "UnLoaded :";
    static constexpr const char* LOADING_SCENE = "scnLoading";

    enum class SlotState { Unloaded, Loading, Loaded, Active, Failed };

    // The level file's address in the content folder ("levels/level01.json").
    std::string Address;
    // The loaded level file, or empty.
    LevelDataPtr LoadedLevelPrefab;

    // Stores the game manager only.
    void Initialize(::GameManager& gameManager) override;

    // Does nothing while the file is loaded or loading. Otherwise logs "Loaded :" and the slot's
    // name and starts loading; when the load completes the file is kept and, with
    // activateAfterLoad, the level is activated and the loading scene unloaded (if loaded).
    void LoadLevel(bool activateAfterLoad);
    // Without a loaded file: LoadLevel(true) (or, while loading, activation once it completes).
    // Otherwise: the slot's object becomes active and a fresh copy of the content is built under
    // it, and its LevelPrefab is initialised with the game manager.
    void Activate();
    // Only while the slot's object is active: makes it inactive and destroys the content at once.
    void Deactivate();
    // Takes `level` as the slot's level from now on (its file was rewritten and checked); content
    // already built stays until the level is next activated. A load still running is let run.
    void ReplaceLoadedLevel(LevelDataPtr level) { LoadedLevelPrefab = std::move(level); }
    // Only while a file is loaded: gives it back, logs "UnLoaded :", frees unused assets.
    void UnloadLevel();
    // The current content instance; nullptr while the slot is not active.
    LevelPrefab* GetLevelPrefab() const;

    SlotState State() const;
    // "unloaded", "loading", "loaded", "active", "failed" (dumps).
    static const char* StateName(SlotState state);

protected:
    void OnDestroy() override;

private:
    void OnLoadCompleted(platform::AssetHandle& handle);
    bool IsLoading() const;
    void UnloadLoadingScene();

    platform::AssetHandlePtr mLoadHandle;
    LevelPrefab* mLevelPrefab = nullptr;
    platform::WeakLife mLevelPrefabLife;
    bool mActivateWhenLoaded = false;
};
