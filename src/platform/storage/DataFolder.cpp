/*
 * Chooses the data folder from an override and an Environment, then creates it on request. Resolve
 * makes the choice without creating anything; Prepare calls it, rejects a path taken by something
 * other than a folder, and creates what is absent. The overloads without an Environment read one
 * from the process and forward to the others.
 */
#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/util/DebugLog.h"

namespace platform {
namespace {

// A variable that is set but empty counts as unset, so HOME="" still leads to the password
// database.
std::optional<std::string> NonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::optional<std::string> HomeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system names no limit; the fixed size then applies.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is not an error to getpwuid_r: it returns 0 and leaves found null,
    // so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return std::nullopt;
    if (found->pw_dir == nullptr || *found->pw_dir == '\0') return std::nullopt;
    // pw_dir points into buffer, which ends with this function, hence the copy.
    return std::string(found->pw_dir);
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // If absolute fails, the path is kept as given. Normalising works on the text alone:
    // "/a/b/../c" becomes "/a/c" without looking at links on disk.
    return (ec ? path : absolute).lexically_normal();
}

}  // namespace

DataFolder::Environment DataFolder::Environment::FromProcess() {
    Environment environment;
    environment.XdgDataHome = NonEmptyVariable("XDG_DATA_HOME");
    environment.Home = NonEmptyVariable("HOME");
    if (!environment.Home) environment.Home = HomeFromPasswordDatabase();
    return environment;
}

std::filesystem::path DataFolder::Resolve(const std::string& overrideFolder, const Environment& environment) {
    if (!overrideFolder.empty()) return Absolute(overrideFolder);
    // A relative XDG_DATA_HOME does not stop the search; it falls through to the home folder.
    if (environment.XdgDataHome && std::filesystem::path(*environment.XdgDataHome).is_absolute()) {
        return Absolute(std::filesystem::path(*environment.XdgDataHome) / FOLDER_NAME);
    }
    if (environment.Home && !environment.Home->empty()) {
        return Absolute(std::filesystem::path(*environment.Home) / ".local" / "share" / FOLDER_NAME);
    }
    return {};
}

std::filesystem::path DataFolder::Resolve(const std::string& overrideFolder) {
    return Resolve(overrideFolder, Environment::FromProcess());
}

std::optional<std::filesystem::path> DataFolder::Prepare(const std::string& overrideFolder,
                                                         const Environment& environment) {
    const std::filesystem::path folder = Resolve(overrideFolder, environment);
    if (folder.empty()) {
        DebugLog::Log(
            "Data folder: neither XDG_DATA_HOME nor a home folder is known; pass --data-dir to choose one");
        return std::nullopt;
    }
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
        DebugLog::Log("Data folder: \"" + folder.string() + "\" exists but is not a folder");
        return std::nullopt;
    }
    // The error code decides, not the return value, which is also false when the folder already
    // exists. The call resets ec, so nothing left from the checks above counts.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        DebugLog::Log("Data folder: cannot create \"" + folder.string() + "\": " + ec.message());
        return std::nullopt;
    }
    return folder;
}

std::optional<std::filesystem::path> DataFolder::Prepare(const std::string& overrideFolder) {
    return Prepare(overrideFolder, Environment::FromProcess());
}

}  // namespace platform
