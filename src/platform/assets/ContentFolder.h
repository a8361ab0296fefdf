#pragma once
// Where the game's data files (levels, and later the doll, the club and the settings) live.
//
// Found relative to the program, so it works from the build tree and once installed:
//   1. the folder given with --content-dir (it must exist);
//   2. otherwise the first folder named "content" holding a "levels" folder, looking beside the
//      program, in <program folder>/../share/dollclub/content (the installed layout), and then in
//      the folders above the program up to MAX_LEVELS_UP (the build tree links the source content
//      into its top folder).
// Nothing else reads content by paths of its own: the asset system resolves addresses against it.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class ContentFolder {
public:
    static constexpr const char* FOLDER_NAME = "content";
    static constexpr const char* MARKER = "levels";
    static constexpr int MAX_LEVELS_UP = 4;

    // The content folder, or nullopt with a one-line `error` naming what was looked at.
    // `overrideDir` empty means search; `programFile` empty means the running program.
    static std::optional<std::filesystem::path> Locate(const std::filesystem::path& overrideDir,
                                                       std::string& error,
                                                       const std::filesystem::path& programFile = {});

    // The running program's file (empty where the platform cannot tell).
    static std::filesystem::path ProgramFile();
};

}  // namespace platform
