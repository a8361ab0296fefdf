/*
 * Draws a label in two stages: the text is cut into runs and tokens that are measured and grouped
 * into lines, then the same lines are drawn in passes, first shadow, then outline, then the text
 * itself. Paint drives this: ScreenBox gives the rectangle and scale, Layout builds the lines, and
 * AlignOffset places the block and each line. Measuring and drawing both use ImGui points, so font
 * sizes are scaled before anything is measured. CaretPosition shares the box, font and alignment
 * helpers but measures the displayed text directly, without the line layout.
 */
#include "platform/ui/UiTextPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFonts.h"

namespace platform {
namespace {

ImU32 ToImColor(const Color& c) {
    // Clamping first keeps out-of-range channels from spilling into their neighbours in the packed
    // colour; adding 0.5 rounds to nearest, so 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// One token ready to draw. Its x counts from the line's left edge, because the line's own offset
// depends on its final width.
struct Piece {
    ImFont* font;
    float size;
    ImU32 color;
    std::string text;
    float x;
    float width;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0.0f;
    float height = 0.0f;
};

// The label's box on screen in ImGui coordinates and its scale from canvas units to points.
struct Box {
    // The y axis is flipped against screen pixels, so min is the top-left corner and max the
    // bottom-right.
    ImVec2 min, max;
    float pointsPerUnit;
};

Box ScreenBox(const UiPaintContext& context, const Text& text) {
    const RectTransform* element = text.FindRectTransform();
    // A scale of zero tells Paint that there is no rectangle to draw in.
    if (!element) return {{0, 0}, {0, 0}, 0.0f};
    const RectTransform& rt = *element;
    const Rect screen = rt.GetScreenRect();
    const Matrix4x4& m = rt.GetTransform().LocalToWorldMatrix();
    // Length of the transformed y axis in the screen plane, so turning the element within that
    // plane does not change the text size. Entries 0 and 2 give 2 pixels per unit.
    const float pixelsPerUnit = std::sqrt(m.At(0, 1) * m.At(0, 1) + m.At(1, 1) * m.At(1, 1));
    const ImVec2 a = context.ToImGui({screen.XMin(), screen.YMax()});
    const ImVec2 b = context.ToImGui({screen.XMax(), screen.YMin()});
    return {a, b, pixelsPerUnit * context.PixelsToPoints};
}

ImFont* FontFor(const UiPaintContext& context, float size, bool bold) {
    ImFont* font = context.Fonts ? context.Fonts->Pick(size, bold) : nullptr;
    // Falls back to ImGui's current font both without a font set and when the set has no match.
    return font ? font : ImGui::GetFont();
}

std::vector<TextRun> RunsOf(const Text& text) {
    if (text.RichText) return RichText::Parse(text.GetText());
    // A plain label becomes one run without overrides, so any markup in it is drawn literally.
    return {TextRun{text.GetText(), std::nullopt, std::nullopt, false, false}};
}

// Splits a run into words, spaces and line breaks, keeping each as its own token.
std::vector<std::string> Tokens(const std::string& s) {
    std::vector<std::string> tokens;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) tokens.push_back(current);
        current.clear();
    };
    for (char c : s) {
        if (c == '\n' || c == ' ') {
            flush();
            // Each separator is its own token, so "a  b" gives four: "a", two spaces and "b".
            // Cutting at these bytes cannot split a UTF-8 character.
            tokens.emplace_back(1, c);
        } else {
            current.push_back(c);
        }
    }
    // The last word has no separator after it to push it out.
    flush();
    return tokens;
}

std::vector<Line> Layout(const UiPaintContext& context, const Text& text, const Box& box, const Color& color,
                         float alpha) {
    const float maxWidth = box.max.x - box.min.x;
    const bool labelBold = text.Style == FontStyle::Bold || text.Style == FontStyle::BoldAndItalic;
    std::vector<Line> lines(1);
    for (const TextRun& run : RunsOf(text)) {
        // A size of 30 units at 0.4 points per unit is measured and drawn at 12 points; very small
        // results are held at 1.
        const float size = std::max(1.0f, run.Size.value_or(text.FontSize) * box.pointsPerUnit);
        ImFont* font = FontFor(context, size, labelBold || run.Bold);
        Color runColor = run.TextColor.value_or(color);
        // The label's own colour already carries its fade, so only a run's own colour is
        // multiplied here.
        if (run.TextColor) runColor.a *= alpha;
        const ImU32 col = ToImColor(runColor);
        for (const std::string& token : Tokens(run.Text)) {
            if (token == "\n") {
                // A blank line has no piece to give it height, so it takes that of the current
                // run; otherwise it would collapse.
                if (lines.back().height == 0.0f) lines.back().height = size * text.LineSpacing;
                lines.emplace_back();
                continue;
            }
            const float width =
                font->CalcTextSizeA(size, FLT_MAX, 0.0f, token.c_str(), token.c_str() + token.size()).x;
            Line* line = &lines.back();
            // With a limit of 100, a word of 40 after 70 would reach 110 and moves to a new line.
            // Spaces do not wrap, and a word wider than the box stays whole on a line of its own.
            if (text.Wrap && token != " " && !line->pieces.empty() && line->width + width > maxWidth) {
                lines.emplace_back();
                line = &lines.back();
            }
            if (token == " " && line->pieces.empty() && lines.size() > 1)
                continue;  // no space at a wrapped line's start
            line->pieces.push_back({font, size, col, token, line->width, width});
            line->width += width;
            // The tallest piece sets the line's height, which matters when runs differ in size.
            line->height = std::max(line->height, size * text.LineSpacing);
        }
    }
    return lines;
}

// Share of the free space placed before the content: of 40 free points, 0, 20 or 40. Content
// larger than the box gives a negative value, so centred text overflows evenly on both sides.
float AlignOffset(float free, int column) {
    return column == 0 ? 0.0f : (column == 1 ? free * 0.5f : free);
}

}  // namespace

void UiTextPainter::Paint(const UiPaintContext& context, const Text& text, const Color& color, float alpha) {
    if (!context.DrawList || text.GetText().empty() || alpha <= 0.0f) return;
    const Box box = ScreenBox(context, text);
    if (box.pointsPerUnit <= 0.0f) return;
    const std::vector<Line> lines = Layout(context, text, box, color, alpha);
    float total = 0.0f;
    for (const Line& line : lines) total += line.height;
    const int alignment = static_cast<int>(text.Alignment);
    // The alignment value counts row by row in threes: 5 is column 2, row 1, which is
    // right-aligned at middle height.
    const int column = alignment % 3, row = alignment / 3;
    const float top = box.min.y + AlignOffset((box.max.y - box.min.y) - total, row);
    // One pass of every glyph, moved by (dx, dy) points, in `override` colour (0: the pieces' own).
    auto pass = [&](float dx, float dy, ImU32 override) {
        float y = top;
        for (const Line& line : lines) {
            // Lines are aligned one by one, each by its own width.
            const float x = box.min.x + AlignOffset((box.max.x - box.min.x) - line.width, column);
            for (const Piece& piece : line.pieces) {
                // A space needs no glyph; its width is already in the x of the pieces after it.
                if (piece.text == " ") continue;
                // Pieces of different sizes share the line's baseline area: align their bottoms.
                const ImVec2 at{x + piece.x + dx, y + line.height - piece.size * text.LineSpacing + dy};
                context.DrawList->AddText(piece.font, piece.size, at, override ? override : piece.color,
                                          piece.text.c_str(), piece.text.c_str() + piece.text.size());
            }
            y += line.height;
        }
    };
    auto faded = [&color](Color c) {
        c.a *= color.a;
        return ToImColor(c);
    };
    // Drawn first so that the outline and text cover it. The vertical offset is negated because
    // label units run up and ImGui's y runs down.
    if (text.ShadowColor.a > 0.0f)
        pass(text.ShadowOffset.x * box.pointsPerUnit, -text.ShadowOffset.y * box.pointsPerUnit,
             faded(text.ShadowColor));
    if (text.OutlineWidth > 0.0f && text.OutlineColor.a > 0.0f) {
        // Eight copies around the glyph read as an outline at label sizes.
        const float w = text.OutlineWidth * box.pointsPerUnit;
        // The diagonal copies are shortened by cos 45° so that all eight lie at the same distance
        // w.
        const float d = w * 0.7071f;
        const ImU32 outline = faded(text.OutlineColor);
        const float offsets[8][2] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const auto& o : offsets) pass(o[0], o[1], outline);
    }
    pass(0.0f, 0.0f, 0);
}

// Leaves both outputs untouched when it returns false. The caret is centred on the box's middle
// whatever the label's row alignment.
bool UiTextPainter::CaretPosition(const UiPaintContext& context, const Text& text, ImVec2& top,
                                  ImVec2& bottom) {
    if (!context.DrawList) return false;
    const Box box = ScreenBox(context, text);
    const float size = std::max(1.0f, text.FontSize * box.pointsPerUnit);
    ImFont* font = FontFor(context, size, false);
    if (!font) return false;
    const std::string shown = text.DisplayedText();
    const float width =
        font->CalcTextSizeA(size, FLT_MAX, 0.0f, shown.c_str(), shown.c_str() + shown.size()).x;
    const int column = static_cast<int>(text.Alignment) % 3;
    // In a box 200 wide, centred text 60 wide starts at 70 and ends at 130, so the caret stands at
    // 132, two points clear of it.
    const float x = box.min.x + AlignOffset((box.max.x - box.min.x) - width, column) + width + 2.0f;
    const float middle = (box.min.y + box.max.y) * 0.5f;
    top = {x, middle - size * 0.5f};
    bottom = {x, middle + size * 0.5f};
    return true;
}

}  // namespace platform
