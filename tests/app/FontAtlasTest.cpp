/*
 * Builds the same font atlas at once and on a worker thread, then compares the fallback flag, the
 * font count, the texture size and one picked font's size.
 */
#include <gtest/gtest.h>

#include "render/FontAtlas.h"

using namespace app;

namespace {

// The worker thread builds the very atlas the frame thread would have built.
TEST(FontAtlasTest, BuiltOnAWorkerItMatchesTheAtlasBuiltAtOnce) {
    FontAtlas now(FontAtlas::Mode::Now);
    FontAtlas worker(FontAtlas::Mode::OnWorkerThread);
    for (FontAtlas* atlas : {&now, &worker}) {
        EXPECT_TRUE(atlas->Atlas().IsBuilt());
        EXPECT_NE(atlas->Fonts().Pick(40.0f, true), nullptr);
    }
    // These are figures about the atlas, not its pixels, so two textures of equal size with
    // different contents would still pass here.
    EXPECT_EQ(now.Fonts().UsingFallback(), worker.Fonts().UsingFallback());
    EXPECT_EQ(now.Atlas().Fonts.Size, worker.Atlas().Fonts.Size);
    EXPECT_EQ(now.Atlas().TexWidth, worker.Atlas().TexWidth);
    EXPECT_EQ(now.Atlas().TexHeight, worker.Atlas().TexHeight);
    EXPECT_EQ(now.Fonts().Pick(20.0f, false)->FontSize, worker.Fonts().Pick(20.0f, false)->FontSize);
}

}  // namespace
