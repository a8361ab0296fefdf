#pragma once
// The parts of the picture that must be drawn again this frame, as a few rectangles of pixels:
// what changed since the last frame adds where it was and where it is now. A frame whose whole
// look may have changed (the camera moved, the window was resized or uncovered) is All.
//
// Rectangles are in the target's pixels, y up from the bottom (as glScissor takes them),
// half-open. Finish turns them into a few: the tiles of a grid they touch, joined into rectangles,
// merged while that adds no pixel and past MAX_RECTS by the union that adds the fewest. Each
// rectangle costs a pass over the scene's pieces that touch it, each pixel its filling. When they
// cover most of the screen the frame is All, as drawing it whole then costs no more.
#include <vector>

namespace app {

class ScreenDamage {
public:
    struct Rect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        long long Area() const { return static_cast<long long>(x1 - x0) * (y1 - y0); }
        bool operator==(const Rect&) const = default;
    };
    static constexpr int MAX_RECTS = 8;
    // The grid's cells, in pixels.
    static constexpr int TILE = 16;
    // Pixels added around every rectangle: anti-aliased edges and rounding in the rasteriser.
    static constexpr int MARGIN = 2;
    // Past this share of the screen the frame is drawn whole.
    static constexpr float ALL_SHARE = 0.6f;

    ScreenDamage(int width, int height) : mWidth(width), mHeight(height) {}

    void AddAll() { mAll = true; }
    // A rectangle in pixels (any order of corners, any size: clipped to the screen, grown by
    // MARGIN, rounded outwards). Not-a-number or infinite corners make the frame All.
    void Add(float x0, float y0, float x1, float y1);
    void Finish();

    bool All() const { return mAll; }
    bool Empty() const { return !mAll && mRects.empty(); }
    // After Finish, unless All.
    const std::vector<Rect>& Rects() const { return mRects; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    int mWidth, mHeight;
    bool mAll = false;
    std::vector<Rect> mRects;
};

}  // namespace app
