/*
 * Loads each face at every size in SIZES and picks among the results by requested size. Entries
 * keep the ascending order of SIZES, which Pick relies on to find the smallest suitable font
 * first.
 */
#include "platform/ui/UiFonts.h"

#include <imgui.h>

#include <filesystem>

#include "platform/util/DebugLog.h"

namespace platform {

std::vector<UiFonts::Entry> UiFonts::LoadFace(ImFontAtlas& atlas, const std::string& path) {
    std::vector<Entry> entries;
    std::error_code error;
    // The error_code overload does not throw, so a path that cannot be examined simply gives an
    // empty face.
    if (!std::filesystem::is_regular_file(path, error)) {
        DebugLog::Log("UiFonts: font file '" + path + "' is missing (package fonts-dejavu-core)");
        return entries;
    }
    for (float size : SIZES) {
        ImFontConfig config;
        config.OversampleH =
            size > 40.0f ? 1 : 2;  // big sizes need no oversampling, and keep the atlas small
        config.PixelSnapH = true;
        if (ImFont* font = atlas.AddFontFromFileTTF(path.c_str(), size, &config))
            entries.push_back({font, size});
    }
    if (entries.empty())
        DebugLog::Log("UiFonts: font file '" + path + "' could not be read as a TrueType font");
    return entries;
}

bool UiFonts::Load(ImFontAtlas& atlas, const std::string& regularPath, const std::string& boldPath) {
    mRegular = LoadFace(atlas, regularPath);
    mBold = LoadFace(atlas, boldPath);
    // Only the regular face decides this; without a bold face, Pick uses the regular one.
    mUsingFallback = mRegular.empty();
    if (mUsingFallback) {
        DebugLog::Log("UiFonts: the interface uses Dear ImGui's default font instead");
        ImFont* fallback = atlas.AddFontDefault();
        mRegular.push_back({fallback, fallback ? fallback->FontSize : 13.0f});
    }
    return !mUsingFallback;
}

ImFont* UiFonts::Pick(float sizePoints, bool bold) const {
    const std::vector<Entry>& face = (bold && !mBold.empty()) ? mBold : mRegular;
    if (face.empty()) return nullptr;
    // The 10% slack allows slight enlargement: 22 points needs 19.8 and takes the 20 font, 23
    // needs 20.7 and takes 40, and 100 falls through to 80.
    for (const Entry& e : face)
        if (e.size >= sizePoints * 0.9f) return e.font;
    return face.back().font;
}

}  // namespace platform
