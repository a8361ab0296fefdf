/*
 * Checks generated textures by sampling a few telling pixels, and the limits that Texture itself
 * puts on sizes and coordinates. Pixel (0, 0) is the bottom left and y grows upwards.
 */
#include <gtest/gtest.h>

#include "platform/render/TextureFactory.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

TEST(TextureFactoryTest, CheckerStartsWithTheFirstColourAtTheBottomLeft) {
    auto t = TextureFactory::Checker(Color::Red(), Color::Blue(), 2, 8);
    // Two cells across 8 pixels are 4 pixels each, so x = 4 opens the second cell, and (4, 4) lies
    // diagonally from the first and has its colour again.
    EXPECT_EQ(t->GetPixel(0, 0), Color::Red());
    EXPECT_EQ(t->GetPixel(4, 0), Color::Blue());
    EXPECT_EQ(t->GetPixel(4, 4), Color::Red());
    EXPECT_EQ(t->Pixels().size(), 8u * 8u * 4u);
}

TEST(TextureFactoryTest, GradientRunsFromBottomToTop) {
    auto t = TextureFactory::Gradient(Color::Black(), Color::White(), 16);
    EXPECT_LT(t->GetPixel(0, 0).r, 0.1f);
    EXPECT_GT(t->GetPixel(0, 15).r, 0.9f);
}

TEST(TextureFactoryTest, NoiseRepeatsForTheSameSeedAndVariesInside) {
    auto a = TextureFactory::Noise(Color{0.5f, 0.5f, 0.5f}, 0.3f, 11);
    auto b = TextureFactory::Noise(Color{0.5f, 0.5f, 0.5f}, 0.3f, 11);
    auto c = TextureFactory::Noise(Color{0.5f, 0.5f, 0.5f}, 0.3f, 12);
    EXPECT_EQ(a->Pixels(), b->Pixels());
    EXPECT_NE(a->Pixels(), c->Pixels());
    float lo = 1, hi = 0;
    for (int x = 0; x < a->Width(); ++x) {
        lo = std::min(lo, a->GetPixel(x, 20).r);
        hi = std::max(hi, a->GetPixel(x, 20).r);
    }
    // Guards against a flat result, which would still pass the check for equal seeds.
    EXPECT_GT(hi - lo, 0.05f);
}

TEST(TextureFactoryTest, SoftDiscIsOpaqueInTheMiddleAndClearAtTheRim) {
    auto t = TextureFactory::SoftDisc(32);
    EXPECT_GT(t->GetPixel(16, 16).a, 0.9f);
    EXPECT_EQ(t->GetPixel(0, 0).a, 0.0f);
    EXPECT_LT(t->GetPixel(0, 16).a, 0.02f);
}

TEST(TextureTest, SizeOutOfRangeIsClampedAndPixelsOutsideAreIgnored) {
    DebugLogCapture log;
    // 0 is raised to 1 and 99999 is cut to MAX_SIZE; each corrected side writes its own log line,
    // hence two.
    Texture t("bad", 0, 99999);
    EXPECT_EQ(t.Width(), 1);
    EXPECT_EQ(t.Height(), Texture::MAX_SIZE);
    EXPECT_EQ(log.Lines().size(), 2u);
    const unsigned version = t.Version();
    // x = 5 lies outside a texture 1 pixel wide, so nothing is written and the version must not
    // move.
    t.SetPixel(5, 5, Color::Red());
    EXPECT_EQ(t.Version(), version);
    EXPECT_EQ(t.GetPixel(-3, -3), Color::White());
}

}  // namespace
