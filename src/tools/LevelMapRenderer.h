#pragma once
// A level drawn from above as a designer's map: the ground and its rails, each element kind in its
// own colour and shape, the doll's start and the finish platform, with a legend beside the track
// and the level's title over it. Drawn in software into an RGBA image (no GL), so it works on any
// machine; `dollclub levels render DIR` writes one PNG per level slot.
//
// The map runs from the bottom (the start) to the top (the finish). Across the track it is drawn
// PX_PER_M_ACROSS pixels a metre, along it PX_PER_M_ALONG, so a long track fits on a page and a
// row of doors is still wide enough to read.
#include <string>

#include "render/PngFile.h"
#include "levels/LevelData.h"
#include "levels/LevelElements.h"
#include "platform/math/Color.h"

namespace app {

class LevelMapRenderer {
public:
    static constexpr int PX_PER_M_ACROSS = 36;
    static constexpr int PX_PER_M_ALONG = 5;
    static constexpr int MAP_WIDTH = 260;     // the track's column
    static constexpr int LEGEND_WIDTH = 190;  // the legend's column, right of it
    static constexpr int TITLE_HEIGHT = 34;
    static constexpr float MARGIN_M = 6.0f;          // before the start and after the finish
    static constexpr float FINISH_DISTANCE = 13.5f;  // the finish platform beyond the track's end
    static constexpr float FINISH_DEPTH = 6.0f;

    struct Pixel {
        int X = 0;
        int Y = 0;  // from the top
    };

    explicit LevelMapRenderer(const LevelData& level);

    // The map, top row first.
    Image Render(const std::string& title) const;
    // Where level-space (x, z) lands on the map.
    Pixel ToPixel(float x, float z) const;

    static platform::Color KindColor(ElementKind kind);
    static platform::Color GroundColor() { return {0.86f, 0.84f, 0.88f, 1}; }
    static platform::Color BackgroundColor() { return {0.16f, 0.14f, 0.20f, 1}; }
    static platform::Color StartColor() { return {1.0f, 0.25f, 0.85f, 1}; }

private:
    const LevelData& mLevel;
    float mFromZ = 0;
    float mToZ = 0;
    int mHeight = 0;
};

}  // namespace app
