#pragma once
// The browser's side of the data folder. In the page the folder is in memory, copied from the
// browser's lasting store (IndexedDB) before the game starts; Persist asks for the copy back after
// every flush of the preference store and every analytics line, so a flushed value survives the tab
// being closed right after. On the desktop the files are the lasting copy and both calls do nothing.
#include <optional>
#include <string>

namespace platform {

class BrowserStorage {
public:
    // Asks the page to write the data folder back to the browser's store (at most one write at a
    // time; one asked for meanwhile follows it).
    static void Persist();
    // Why the browser keeps nothing for this page (private mode, storage refused, no IndexedDB);
    // nothing when it does, and always nothing on the desktop.
    static std::optional<std::string> Refusal();
};

}  // namespace platform
