/*
 * Checks the helpers that show or hide a canvas group and the one that sets an image's alpha,
 * first on a live component and then with null.
 */
#include <gtest/gtest.h>

#include "core/Utilities.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace {

TEST(UtilitiesPanels, OpenAndCloseSetAllThreeFlagsOfTheGroup) {
    platform::Engine engine;
    platform::CanvasGroup& group =
        engine.MainScene().CreateObject("Panel").AddComponent<platform::CanvasGroup>();
    // Closing comes first so that Open has to change all three members back.
    Utilities::Close(&group);
    EXPECT_FLOAT_EQ(group.Alpha, 0.0f);
    EXPECT_FALSE(group.BlocksRaycasts);
    EXPECT_FALSE(group.Interactable);
    Utilities::Open(&group);
    EXPECT_FLOAT_EQ(group.Alpha, 1.0f);
    EXPECT_TRUE(group.BlocksRaycasts);
    EXPECT_TRUE(group.Interactable);
    // A null group must be accepted; the calls only have to return.
    Utilities::Open(nullptr);
    Utilities::Close(nullptr);
}

TEST(UtilitiesPanels, SetTransparecyChangesOnlyTheAlpha) {
    platform::Engine engine;
    platform::Image& image = engine.MainScene().CreateObject("Icon").AddComponent<platform::Image>();
    // Each colour channel has its own value, so a swapped or overwritten channel would be noticed.
    image.Color = platform::Color(0.2f, 0.4f, 0.6f, 1.0f);
    Utilities::SetTransparecy(&image, 0.25f);
    EXPECT_FLOAT_EQ(image.Color.r, 0.2f);
    EXPECT_FLOAT_EQ(image.Color.g, 0.4f);
    EXPECT_FLOAT_EQ(image.Color.b, 0.6f);
    EXPECT_FLOAT_EQ(image.Color.a, 0.25f);
    Utilities::SetTransparecy(nullptr, 0.5f);
}

}  // namespace
