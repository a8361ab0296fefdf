#pragma once
// Where the game keeps its files: the preference store, the analytics log, the remote-config file.
//
// Choice, first that applies: the explicit folder (the program's --data-dir); $XDG_DATA_HOME/dollclub
// when that variable holds an absolute path (the XDG rules say to ignore a relative one);
// $HOME/.local/share/dollclub (HOME, else the account's home from the password database).
// Paths are handled by std::filesystem only; nothing is ever passed to a shell.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class DataFolder {
public:
    static constexpr const char* FOLDER_NAME = "dollclub";

    // The environment the choice depends on; tests pass their own.
    struct Environment {
        std::optional<std::string> XdgDataHome;
        std::optional<std::string> Home;
        static Environment FromProcess();
    };

    // The chosen folder as an absolute path; empty when no home folder can be found. Creates nothing.
    // An empty overrideFolder means "no override".
    static std::filesystem::path Resolve(const std::string& overrideFolder, const Environment& environment);
    static std::filesystem::path Resolve(const std::string& overrideFolder = {});

    // Resolves and creates the folder (and its parents). On failure logs a line naming the folder and
    // the reason and returns nothing; the caller then runs without saving (for instance with a
    // MemoryPreferenceStore).
    static std::optional<std::filesystem::path> Prepare(const std::string& overrideFolder,
                                                        const Environment& environment);
    static std::optional<std::filesystem::path> Prepare(const std::string& overrideFolder = {});
};

}  // namespace platform
