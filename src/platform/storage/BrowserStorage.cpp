/*
 * Calls hooks that the page may have put on Emscripten's Module object; a missing hook means
 * nothing to do or no refusal.
 */
#include "platform/storage/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__

void BrowserStorage::Persist() {
    EM_ASM({
        if (Module.dollclubPersist) Module.dollclubPersist();
    });
}

// stringToUTF8 is given the buffer's size, terminator included, so a longer reason is cut to at
// most 511 bytes.
std::optional<std::string> BrowserStorage::Refusal() {
    char reason[512] = {};
    const int refused = EM_ASM_INT(
        {
            if (!Module.dollclubStorageRefusal) return 0;
            stringToUTF8("the browser keeps no data for this page (" + Module.dollclubStorageRefusal + ")", $0, $1);
            return 1;
        },
        reason, static_cast<int>(sizeof reason));
    if (!refused) return std::nullopt;
    return std::string(reason);
}

#else

void BrowserStorage::Persist() {}

std::optional<std::string> BrowserStorage::Refusal() {
    return std::nullopt;
}

#endif

}  // namespace platform
