#pragma once
// One request for a content asset, as seen by whoever asked for it.
//
// A handle is made by AssetSystem::LoadAsync and shared between the system and the requester. It
// says where the load stands (Loading, Loaded, Failed; Released once given back), holds the loaded
// asset while it is neither failed nor released, and carries the completion callback.
//
// Call rules: main thread only. Completed runs once, on the main thread, at the asset phase of
// the frame (never inside LoadAsync); it does not run for a handle released before completion.
// Keep the handle for as long as the asset is used: dropping the last copy counts as a release.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace platform {

enum class AssetStatus { Loading, Loaded, Failed, Released };

// "loading", "loaded", "failed", "released" (dumps and log lines).
const char* AssetStatusName(AssetStatus status);

class AssetHandle {
public:
    AssetHandle(std::string address, std::type_index type) : mAddress(std::move(address)), mType(type) {}

    const std::string& Address() const { return mAddress; }
    AssetStatus Status() const { return mStatus; }
    bool IsDone() const { return mStatus == AssetStatus::Loaded || mStatus == AssetStatus::Failed; }
    // Why the load failed, in one line; empty otherwise.
    const std::string& Error() const { return mError; }

    // The loaded asset, or nullptr unless the handle is Loaded and T is the type it was loaded as.
    template <typename T>
    std::shared_ptr<const T> Get() const {
        if (mStatus != AssetStatus::Loaded || mType != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<const T>(mAsset);
    }

    // Runs once when the load is over (loaded or failed).
    std::function<void(AssetHandle&)> Completed;

private:
    friend class AssetSystem;
    std::string mAddress;
    std::type_index mType;
    AssetStatus mStatus = AssetStatus::Loading;
    std::string mError;
    std::shared_ptr<const void> mAsset;
};

using AssetHandlePtr = std::shared_ptr<AssetHandle>;

}  // namespace platform
