/*
 * Draws small interfaces through UiDrawer into an ImGui draw list and judges the result by its
 * vertex count, without a window or a renderer. Each test builds its elements on the fixture's
 * canvas, opens an ImGuiFrame, which loads the fonts, and then draws. The frame has to exist
 * before the drawer runs, because the draw list and the font atlas belong to its context.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawer.h"
#include "platform/ui/UiFonts.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/util/DebugLog.h"

using namespace platform;
using platform::testing::UiFixture;

namespace {

// An ImGui context without a window: enough to fill draw lists and read them back.
class ImGuiFrame {
public:
    // The order matters: GetIO needs a current context, and NewFrame needs a font atlas that is
    // already built. Clearing IniFilename keeps ImGui from reading or writing a settings file
    // during the tests.
    explicit ImGuiFrame(UiFonts& fonts, const std::string& regular = UiFonts::REGULAR_FONT_PATH) {
        mContext = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1080, 1920);
        fonts.Load(*io.Fonts, regular, UiFonts::BOLD_FONT_PATH);
        io.Fonts->Build();
        ImGui::NewFrame();
    }
    // EndFrame closes the frame opened in the constructor without rendering it, then the context
    // goes together with its draw lists.
    ~ImGuiFrame() {
        ImGui::EndFrame();
        ImGui::DestroyContext(mContext);
    }
    // The foreground list exists without any ImGui window and starts each frame empty, so its size
    // counts what the drawer added.
    ImDrawList& DrawList() { return *ImGui::GetForegroundDrawList(); }

private:
    ImGuiContext* mContext;
};

class UiDrawerTest : public ::testing::Test, public UiFixture {
protected:
    // Lives in the fixture and so outlasts the frame and the drawer that a test makes on its
    // stack.
    UiFonts fonts;
};

TEST_F(UiDrawerTest, ClosedPanelDrawsNothingAndAnOpenOneDrawsItsShapesAndLabels) {
    Image& panel = UiBuilder::CreateImage(Root(), "Panel", RectPlacement::Stretch(), Color(0, 0, 0, 0.5f));
    CanvasGroup& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    Image& badge = UiBuilder::CreateImage(panel.GetTransform(), "Badge",
                                          RectPlacement::At({0.5f, 0.5f}, {}, {300, 300}), Color::Red());
    badge.Shape = ImageShape::Ellipse;
    Image& timer = UiBuilder::CreateImage(panel.GetTransform(), "Timer",
                                          RectPlacement::At({0.5f, 0.8f}, {}, {200, 200}), Color::Green());
    timer.Type = ImageType::Filled;
    timer.Method = FillMethod::Radial360;
    // With a radial fill, 0.4 is a sweep of 144 of the 360 degrees, so a partial shape is drawn
    // and not a full rectangle.
    timer.FillAmount = 0.4f;
    Image& card = UiBuilder::CreateImage(panel.GetTransform(), "Card",
                                         RectPlacement::At({0.5f, 0.2f}, {}, {400, 200}), Color::White());
    card.CornerRadius = 40;
    card.UseGradient = true;
    UiBuilder::CreateButton(panel.GetTransform(), "Play", RectPlacement::At({0.5f, 0.1f}, {}, {500, 150}),
                            Color::Blue(), "<b>TAP</b> TO <color=#ff0>PLAY</color>");

    ImGuiFrame frame(fonts);
    UiDrawer drawer(&fonts);
    // The alpha sits on the panel's group alone; the badge, timer, card and button below it must
    // vanish with it.
    group.Alpha = 0.0f;
    drawer.Draw(engine, frame.DrawList());
    EXPECT_EQ(frame.DrawList().VtxBuffer.Size, 0);

    group.Alpha = 1.0f;
    drawer.Draw(engine, frame.DrawList());
    // A loose lower bound: plain rectangles need few vertices, while the ellipse, the rounded card
    // and the label glyphs need many. The exact count may change with the tessellation.
    EXPECT_GT(frame.DrawList().VtxBuffer.Size, 100);
    EXPECT_FALSE(fonts.UsingFallback());
}

TEST_F(UiDrawerTest, MissingFontFileIsLoggedAndTheDefaultFontStandsIn) {
    // The capture has to be open before the frame is made, because the frame's constructor loads
    // the fonts and that is when the line is logged.
    DebugLogCapture capture;
    UiBuilder::CreateText(Root(), "Label", RectPlacement::At({0.5f, 0.5f}, {}, {600, 100}), "LEVEL 3", 60);
    ImGuiFrame frame(fonts, "/nonexistent/font.ttf");
    EXPECT_TRUE(fonts.UsingFallback());
    EXPECT_TRUE(capture.Contains("font file '/nonexistent/font.ttf' is missing"));
    UiDrawer(&fonts).Draw(engine, frame.DrawList());
    EXPECT_GT(frame.DrawList().VtxBuffer.Size, 0);
}

}  // namespace
