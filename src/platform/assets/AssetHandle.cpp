/*
 * Maps a load status to a string literal, which the caller must not free; a value outside the enum
 * gives "unknown".
 */
#include "platform/assets/AssetHandle.h"

namespace platform {

const char* AssetStatusName(AssetStatus status) {
    switch (status) {
        case AssetStatus::Loading:
            return "loading";
        case AssetStatus::Loaded:
            return "loaded";
        case AssetStatus::Failed:
            return "failed";
        case AssetStatus::Released:
            return "released";
    }
    return "unknown";
}

}  // namespace platform
