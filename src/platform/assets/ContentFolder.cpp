/*
 * Finds the folder that content is read from, starting from an explicit choice or from where the
 * program lies. An explicit folder is either accepted or reported as an error, with no fallback to
 * the search. Otherwise Locate lists candidates around the program file and returns the first that
 * passes IsContentFolder, so their order is their priority.
 */
#include "platform/assets/ContentFolder.h"

#include <system_error>
#include <vector>

namespace platform {

namespace {

bool IsFolder(const std::filesystem::path& path) {
    // With the error_code overload a path that cannot be examined counts as no folder instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool IsContentFolder(const std::filesystem::path& path) {
    return IsFolder(path) && IsFolder(path / ContentFolder::MARKER);
}

}  // namespace

std::filesystem::path ContentFolder::ProgramFile() {
    std::error_code ec;
    // This link exists on Linux; where it cannot be read the result is empty and Locate reports an
    // error.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

std::optional<std::filesystem::path> ContentFolder::Locate(const std::filesystem::path& overrideDir,
                                                           std::string& error,
                                                           const std::filesystem::path& programFile) {
    if (!overrideDir.empty()) {
        // Only has to exist: the MARKER subfolder is not required here.
        if (IsFolder(overrideDir)) return std::filesystem::absolute(overrideDir);
        error = "the content folder " + overrideDir.string() + " does not exist";
        return std::nullopt;
    }
    const std::filesystem::path program = programFile.empty() ? ProgramFile() : programFile;
    if (program.empty()) {
        error =
            "the program's own folder is unknown, so its content folder cannot be found (use --content-dir "
            "DIR)";
        return std::nullopt;
    }
    const std::filesystem::path folder = program.parent_path();
    std::vector<std::filesystem::path> candidates{folder / FOLDER_NAME,
                                                  folder.parent_path() / "share" / "dollclub" / FOLDER_NAME};
    std::filesystem::path up = folder;
    // For /opt/app/bin/game this adds /opt/app, then /opt, within MAX_LEVELS_UP. The root is its
    // own parent, which ends the climb.
    for (int level = 0; level < MAX_LEVELS_UP && up.has_parent_path() && up.parent_path() != up; ++level) {
        up = up.parent_path();
        candidates.push_back(up / FOLDER_NAME);
    }
    for (const auto& candidate : candidates)
        if (IsContentFolder(candidate)) return candidate.lexically_normal();
    error = "no content folder (a \"content\" folder with \"levels\" in it) beside " + program.string() +
            ", in ../share/dollclub or up to " + std::to_string(MAX_LEVELS_UP) +
            " folders above it (use --content-dir DIR)";
    return std::nullopt;
}

}  // namespace platform
