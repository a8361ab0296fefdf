#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/ScreenDamage.h"

using app::ScreenDamage;

namespace {

struct Box {
    float x0, y0, x1, y1;
};

// Rectangles grown by the margin, kept on the screen, merged where they overlap or when there are
// too many, and the frame drawn whole when most of it changed or a corner is not a number.
TEST(ScreenDamageTest, RectanglesAreMergedIntoAFewOrTheWholeFrame) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr int M = ScreenDamage::MARGIN;
    struct Case {
        const char* what;
        std::vector<Box> added;
        bool all;
        std::vector<ScreenDamage::Rect> rects;
    };
    const Case cases[] = {
        {"nothing", {}, false, {}},
        {"one, grown and rounded outwards", {{10.5f, 20.2f, 30.1f, 40.9f}}, false, {{10 - M, 20 - M, 31 + M, 41 + M}}},
        {"corners in any order, cut at the screen's edges", {{120, 90, -5, 50}}, false, {{0, 50 - M, 100, 90 + M}}},
        {"wholly off the screen", {{150, 150, 160, 160}}, false, {}},
        {"two apart stay two", {{0, 0, 10, 10}, {50, 50, 60, 60}}, false, {{0, 0, 10 + M, 10 + M}, {50 - M, 50 - M, 60 + M, 60 + M}}},
        {"overlapping ones become one", {{10, 10, 30, 30}, {25, 25, 40, 40}}, false, {{10 - M, 10 - M, 40 + M, 40 + M}}},
        {"a chain merged through its union", {{0, 0, 10, 10}, {20, 0, 30, 10}, {8, 0, 22, 10}}, false, {{0, 0, 30 + M, 10 + M}}},
        {"past the most, the closest pair merges",
         {{0, 0, 4, 4}, {90, 0, 94, 4}, {0, 90, 4, 94}, {90, 90, 94, 94}, {10, 0, 14, 4}},
         false,
         {{0, 0, 14 + M, 4 + M}, {90 - M, 0, 94 + M, 4 + M}, {0, 90 - M, 4 + M, 94 + M}, {90 - M, 90 - M, 94 + M, 94 + M}}},
        {"most of the screen", {{0, 0, 90, 80}}, true, {}},
        {"a corner not a number", {{NaN, 0, 10, 10}}, true, {}},
        {"an infinite corner", {{0, 0, std::numeric_limits<float>::infinity(), 10}}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenDamage damage(100, 100);
        for (const Box& b : c.added) damage.Add(b.x0, b.y0, b.x1, b.y1);
        damage.Finish();
        EXPECT_EQ(damage.All(), c.all);
        EXPECT_EQ(damage.Rects(), c.rects);
    }
}

}  // namespace
