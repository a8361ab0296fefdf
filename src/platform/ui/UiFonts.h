#pragma once
// The interface font (DejaVu Sans, regular and bold, from the fonts-dejavu-core package) in Dear
// ImGui's font atlas, at a few sizes; labels pick the nearest size and scale it.
//
// Call rules: Load once with the atlas of the ImGui context the renderer owns, before the renderer
// builds its font texture (before the first NewFrame, or rebuild the texture after). A missing or
// unreadable font file is logged and Dear ImGui's own font stands in. The UiFonts must outlive
// every draw that uses it; the atlas owns the fonts.
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace platform {

class UiFonts {
public:
    static constexpr const char* REGULAR_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr float SIZES[] = {20.0f, 40.0f, 80.0f};  // in points

    // True when the TrueType files were loaded (false: the default font stands in).
    bool Load(ImFontAtlas& atlas, const std::string& regularPath = REGULAR_FONT_PATH,
              const std::string& boldPath = BOLD_FONT_PATH);

    // The loaded font nearest to a size in points (the smallest at least as large, else the
    // largest); bold falls back to regular. nullptr before Load.
    ImFont* Pick(float sizePoints, bool bold) const;
    bool UsingFallback() const { return mUsingFallback; }

private:
    struct Entry {
        ImFont* font;
        float size;
    };
    static std::vector<Entry> LoadFace(ImFontAtlas& atlas, const std::string& path);

    std::vector<Entry> mRegular;
    std::vector<Entry> mBold;
    bool mUsingFallback = false;
};

}  // namespace platform
