#include "render/ScreenDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

ScreenDamage::Rect Union(const ScreenDamage::Rect& a, const ScreenDamage::Rect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool Overlap(const ScreenDamage::Rect& a, const ScreenDamage::Rect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

void ScreenDamage::Add(float x0, float y0, float x1, float y1) {
    if (mAll) return;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
        mAll = true;
        return;
    }
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    const float w = static_cast<float>(mWidth), h = static_cast<float>(mHeight);
    const float m = static_cast<float>(MARGIN);
    x0 = std::clamp(std::floor(x0) - m, 0.0f, w);
    y0 = std::clamp(std::floor(y0) - m, 0.0f, h);
    x1 = std::clamp(std::ceil(x1) + m, 0.0f, w);
    y1 = std::clamp(std::ceil(y1) + m, 0.0f, h);
    if (x1 <= x0 || y1 <= y0) return;
    mRects.push_back({static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)});
}

void ScreenDamage::Finish() {
    if (mAll) {
        mRects.clear();
        return;
    }
    // Overlapping rectangles become one until none overlap (a merge may make new overlaps).
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < mRects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < mRects.size(); ++j)
                if (Overlap(mRects[i], mRects[j])) {
                    mRects[i] = Union(mRects[i], mRects[j]);
                    mRects.erase(mRects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
        if (!merged && mRects.size() > static_cast<std::size_t>(MAX_RECTS)) {
            // The pair whose union adds the fewest pixels; the union may overlap others, so go round again.
            std::size_t bestI = 0, bestJ = 1;
            long long bestGrowth = std::numeric_limits<long long>::max();
            for (std::size_t i = 0; i < mRects.size(); ++i)
                for (std::size_t j = i + 1; j < mRects.size(); ++j) {
                    const long long growth =
                        Union(mRects[i], mRects[j]).Area() - mRects[i].Area() - mRects[j].Area();
                    if (growth < bestGrowth) {
                        bestGrowth = growth;
                        bestI = i;
                        bestJ = j;
                    }
                }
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
