// fuzz-links: dollclub_game
// The player's settings file as the game applies it at start: the attribution tokens only ever hold
// well-formed entries with the built-in levels first, and the ad key chosen is a well-formed key.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/AttributionEventTokens.h"
#include "core/SettingsFile.h"
#include "fuzz/harness/FuzzCheck.h"
#include "services/AdsAppKey.h"

namespace {

bool Token(const std::string& token, std::size_t length, bool hex) {
    return token.size() == length && std::all_of(token.begin(), token.end(), [hex](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= (hex ? 'f' : 'z'));
           });
}

// The file is read from disk as the game reads it: one file per process, rewritten for each input.
const std::filesystem::path& SettingsPath() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("dollclub-settings-fuzz-" + std::to_string(getpid()) + ".json");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static const auto defaults = [] {
        AttributionEventTokens::ResetToDefaults();
        return AttributionEventTokens::Entries();
    }();
    if (std::FILE* file = std::fopen(SettingsPath().c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    AttributionEventTokens::ResetToDefaults();
    const SettingsFile settings = SettingsFile::Read(SettingsPath());
    if (const nlohmann::ordered_json* tokens = settings.Object(SettingsFile::ATTRIBUTION_TOKENS))
        AttributionEventTokens::Configure(tokens->dump());
    const auto& entries = AttributionEventTokens::Entries();
    FUZZ_EXPECT(entries.size() >= defaults.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        FUZZ_EXPECT(entries[k].first > 0 && Token(entries[k].second, 6, false));
        if (k < defaults.size()) FUZZ_EXPECT(entries[k].first == defaults[k].first);
    }
    const std::string key = Brevan::Ads::AdsAppKey::Choose(settings, SettingsFile{});
    FUZZ_EXPECT(key.empty() || Token(key, 9, true));
    return 0;
}
