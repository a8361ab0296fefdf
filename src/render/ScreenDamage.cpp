/*
 * Collects the changed parts of a frame as pixel rectangles and boils them down to a few. Add
 * clips and rounds a rectangle and appends it to mRects; Finish, called after the last Add,
 * replaces that list with merged ones. mAll overrides the list: once it is set, Add does nothing
 * more and Finish leaves the list empty. Finish sets it too when the merged rectangles cover too
 * much of the screen.
 */
#include "render/ScreenDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

ScreenDamage::Rect Union(const ScreenDamage::Rect& a, const ScreenDamage::Rect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

long long Intersection(const ScreenDamage::Rect& a, const ScreenDamage::Rect& b) {
    // Both sides are tested before multiplying, as rectangles apart in both directions give two
    // negative sides whose product would be positive.
    const long long w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > 0 && h > 0 ? w * h : 0;
}

// Pixels the union of the two adds to what they cover apart.
long long Growth(const ScreenDamage::Rect& a, const ScreenDamage::Rect& b) {
    // The overlap is added back because both areas contain it. Two 16 by 16 tiles side by side
    // give 512 - 256 - 256 + 0 = 0; touching only at a corner they give 1024 - 512 = 512.
    return Union(a, b).Area() - a.Area() - b.Area() + Intersection(a, b);
}

}  // namespace

void ScreenDamage::Add(float x0, float y0, float x1, float y1) {
    if (mAll) return;
    // This comes first because a NaN would pass through the clamps below, and converting it to int
    // is undefined.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
        mAll = true;
        return;
    }
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    const float w = static_cast<float>(mWidth), h = static_cast<float>(mHeight);
    const float m = static_cast<float>(MARGIN);
    // Clamping happens while the values are still floats, so that even huge ones fit an int
    // afterwards. On a screen 100 wide, 10.2 to 20.5 becomes 8 to 23, and a bare point at 5
    // becomes 3 to 7.
    x0 = std::clamp(std::floor(x0) - m, 0.0f, w);
    y0 = std::clamp(std::floor(y0) - m, 0.0f, h);
    x1 = std::clamp(std::ceil(x1) + m, 0.0f, w);
    y1 = std::clamp(std::ceil(y1) + m, 0.0f, h);
    // A rectangle beyond the screen collapses onto its edge (110 to 120 becomes 100 to 100) and is
    // dropped.
    if (x1 <= x0 || y1 <= y0) return;
    mRects.push_back({static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)});
}

// The rectangles become the tiles of a TILE-pixel grid they touch (a frame may add hundreds: a
// piece each); runs of marked tiles along a row, and equal runs in the rows above, become
// rectangles; then pairs are merged while that adds no pixel, and past MAX_RECTS the pair whose
// union adds the fewest.
void ScreenDamage::Finish() {
    if (mAll || mRects.empty()) {
        mRects.clear();
        return;
    }
    const int columns = (mWidth + TILE - 1) / TILE, rows = (mHeight + TILE - 1) / TILE;
    std::vector<char> marked(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    // Ends are exclusive, hence the - 1 below: pixels 8 to 16 mark tile 0 alone, 8 to 17 mark
    // tiles 0 and 1. It also keeps the index inside the grid at the screen's far edges.
    for (const Rect& r : mRects)
        for (int ty = r.y0 / TILE; ty <= (r.y1 - 1) / TILE; ++ty)
            for (int tx = r.x0 / TILE; tx <= (r.x1 - 1) / TILE; ++tx)
                marked[static_cast<std::size_t>(ty) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(tx)] = 1;
    mRects.clear();
    std::vector<Rect> open;  // runs still growing upwards, in tiles
    // The extra turn at ty == rows finds no runs, so it writes out whatever is still open.
    for (int ty = 0; ty <= rows; ++ty) {
        std::vector<Rect> runs;
        for (int tx = 0; ty < rows && tx < columns;) {
            if (!marked[static_cast<std::size_t>(ty) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(tx)]) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx < columns &&
                   marked[static_cast<std::size_t>(ty) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(tx)])
                ++tx;
            runs.push_back({start, ty, tx, ty + 1});
        }
        std::vector<Rect> next;
        for (Rect& run : runs) {
            const auto same = std::find_if(open.begin(), open.end(),
                                           [&](const Rect& o) { return o.x0 == run.x0 && o.x1 == run.x1; });
            // The run takes over the start of the rectangle it continues; what then remains in
            // open ended below this row.
            if (same != open.end()) {
                run.y0 = same->y0;
                open.erase(same);
            }
            next.push_back(run);
        }
        // Tiles can stick out past the screen (width 100 has 7 columns, ending at 112), so the far
        // ends are cut back.
        for (const Rect& done : open)
            mRects.push_back({done.x0 * TILE, done.y0 * TILE, std::min(done.x1 * TILE, mWidth),
                              std::min(done.y1 * TILE, mHeight)});
        open = std::move(next);
    }
    for (bool merged = true; merged && mRects.size() > 1;) {
        merged = false;
        std::size_t bestI = 0, bestJ = 1;
        long long best = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < mRects.size(); ++i)
            for (std::size_t j = i + 1; j < mRects.size(); ++j)
                if (const long long g = Growth(mRects[i], mRects[j]); g < best) {
                    best = g;
                    bestI = i;
                    bestJ = j;
                }
        // Each pass makes one merge, so the list shrinks until neither condition holds. bestJ is
        // greater than bestI, so erasing it leaves bestI in place.
        if (best <= 0 || mRects.size() > static_cast<std::size_t>(MAX_RECTS)) {
            mRects[bestI] = Union(mRects[bestI], mRects[bestJ]);
            mRects.erase(mRects.begin() + static_cast<std::ptrdiff_t>(bestJ));
            merged = true;
        }
    }
    long long covered = 0;
    for (const Rect& r : mRects) covered += r.Area();
    if (static_cast<double>(covered) > ALL_SHARE * static_cast<double>(mWidth) * static_cast<double>(mHeight)) {
        mAll = true;
        mRects.clear();
    }
}

}  // namespace app
