#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "render/ScreenDamage.h"

using app::ScreenDamage;

namespace {

struct Box {
    int x0, y0, x1, y1;
};

bool Covered(const std::vector<ScreenDamage::Rect>& rects, int x, int y) {
    for (const ScreenDamage::Rect& r : rects)
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
}

// "" when every pixel of the box (with the margin, on the screen) is in a rectangle; else the first that is not.
std::string FirstUncovered(const std::vector<ScreenDamage::Rect>& rects, const Box& b, int width, int height) {
    for (int y = std::max(b.y0 - ScreenDamage::MARGIN, 0); y < std::min(b.y1 + ScreenDamage::MARGIN, height); ++y)
        for (int x = std::max(b.x0 - ScreenDamage::MARGIN, 0); x < std::min(b.x1 + ScreenDamage::MARGIN, width); ++x)
            if (!Covered(rects, x, y)) return std::to_string(x) + "," + std::to_string(y);
    return "";
}

// Whatever is added is covered by what is drawn again (with its margin, on the screen), by at most
// MAX_RECTS rectangles that stay on the screen, and not much more than that: the frame is drawn
// whole only when most of it changed.
TEST(ScreenDamageTest, WhatChangedIsCoveredByAFewRectanglesOrTheWholeFrame) {
    constexpr int W = 200, H = 300;
    struct Case {
        const char* what;
        std::vector<Box> added;
        bool all;
        long long mostPixels;  // drawn again at most, unless all
    };
    std::vector<Box> scattered;
    for (int i = 0; i < 40; ++i) scattered.push_back({(i * 37) % 190, (i * 53) % 290, (i * 37) % 190 + 6, (i * 53) % 290 + 6});
    std::vector<Box> crowd;
    for (int i = 0; i < 300; ++i) crowd.push_back({80 + i % 20, 100 + i % 30, 90 + i % 20, 110 + i % 30});
    const Case cases[] = {
        {"nothing", {}, false, 0},
        {"one small", {{10, 20, 30, 40}}, false, 48 * 48},
        {"one past the screen's edges", {{-50, 250, 20, 400}}, false, 48 * 64},
        {"wholly off the screen", {{300, 10, 320, 20}}, false, 0},
        {"two far apart", {{0, 0, 10, 10}, {150, 250, 160, 260}}, false, 2 * 32 * 32},
        {"forty scattered", scattered, false, W * H / 2},
        {"three hundred crowded in one place", crowd, false, 64 * 64},
        {"most of the screen", {{0, 0, 200, 220}}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenDamage damage(W, H);
        for (const Box& b : c.added)
            damage.Add(static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                       static_cast<float>(b.y1));
        damage.Finish();
        ASSERT_EQ(damage.All(), c.all);
        if (c.all) continue;
        EXPECT_LE(damage.Rects().size(), static_cast<std::size_t>(ScreenDamage::MAX_RECTS));
        long long pixels = 0;
        for (const ScreenDamage::Rect& r : damage.Rects()) {
            EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= W && r.y1 <= H && r.x0 < r.x1 && r.y0 < r.y1);
            pixels += r.Area();
        }
        EXPECT_LE(pixels, c.mostPixels);
        for (const Box& b : c.added) EXPECT_EQ(FirstUncovered(damage.Rects(), b, W, H), "");
    }
}

// A corner that is not a number cannot be placed: the frame is drawn whole.
TEST(ScreenDamageTest, ACornerThatIsNotANumberDrawsTheWholeFrame) {
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        ScreenDamage damage(100, 100);
        damage.Add(0, 0, bad, 10);
        damage.Finish();
        EXPECT_TRUE(damage.All());
    }
}

}  // namespace
