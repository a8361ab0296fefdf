/*
 * Turns a sign's text into a texture, puts it on the sign's material and, on request, shapes the
 * sign to fit. SetText stores the text first, because both lettering methods read it from the
 * member; it then tries the interface font if that is chosen and falls back to the built-in dot
 * letters when no texture comes back. Both methods build a new texture at each call, sized from
 * the text, and its width over height decides how wide the sign becomes.
 */
#include "track/GateLabel.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SceneTextRaster.h"

namespace {

// Rows top to bottom, five dots each ('#' inked).
const char* Glyph(char c) {
    // Dot (row, column) is the character at row * 5 + column, so blanks inside a string hold later
    // dots in place. In 'T', index 7 is row 1, column 2: the top of the stem.
    switch (c) {
        case 'A':
            return " ### #   ##   #######   ##   ##   #";
        case 'B':
            return "#### #   ##   ##### #   ##   ##### ";
        case 'C':
            return " ### #   ##    #    #    #   # ### ";
        case 'D':
            return "#### #   ##   ##   ##   ##   ##### ";
        case 'E':
            return "######    #    #### #    #    #####";
        case 'F':
            return "######    #    #### #    #    #    ";
        case 'G':
            return " ### #   ##    # ####   ##   # ####";
        case 'H':
            return "#   ##   ##   #######   ##   ##   #";
        case 'I':
            return " ###   #    #    #    #    #   ### ";
        case 'J':
            return "  ###   #    #    #    # #  #  ##  ";
        case 'K':
            return "#   ##  # # #  ##   # #  #  # #   #";
        case 'L':
            return "#    #    #    #    #    #    #####";
        case 'M':
            return "#   ### ### # ## # ##   ##   ##   #";
        case 'N':
            return "#   ###  ## # ##  ###   ##   ##   #";
        case 'O':
            return " ### #   ##   ##   ##   ##   # ### ";
        case 'P':
            return "#### #   ##   ##### #    #    #    ";
        case 'Q':
            return " ### #   ##   ##   ## # ##  #  ## #";
        case 'R':
            return "#### #   ##   ##### # #  #  # #   #";
        case 'S':
            return " #####    #     ###     #    ##### ";
        case 'T':
            return "#####  #    #    #    #    #    #  ";
        case 'U':
            return "#   ##   ##   ##   ##   ##   # ### ";
        case 'V':
            return "#   ##   ##   ##   ##   # # #   #  ";
        case 'W':
            return "#   ##   ##   ## # ## # ### ###   #";
        case 'X':
            return "#   ##   # # #   #   # # #   ##   #";
        case 'Y':
            return "#   ##   # # #   #    #    #    #  ";
        case 'Z':
            return "#####    #   #   #   #   #    #####";
        case '0':
            return " ### #   ##  ### # ###  ##   # ### ";
        case '1':
            return "  #   ##    #    #    #    #   ### ";
        case '2':
            return " ### #   #    #  ##  #   #    #####";
        case '3':
            return " ### #   #    #  ##     ##   # ### ";
        case '4':
            return "   #   ##  # # #  # #####   #    # ";
        case '5':
            return "######    ####     #    ##   # ### ";
        case '6':
            return " ### #    #    #### #   ##   # ### ";
        case '7':
            return "#####    #   #   #    #    #    #  ";
        case '8':
            return " ### #   ##   # ### #   ##   # ### ";
        case '9':
            return " ### #   ##   # ####    #    # ### ";
        case '!':
            return "  #    #    #    #    #         #  ";
        case '?':
            return " ### #   #    #  ##   #         #  ";
        case '-':
            return "                ###                ";
        // A space lands here too, as do lower-case letters, so the caller has to fold case first.
        default:
            return nullptr;
    }
}

}  // namespace

// Colours, Height and InterfaceFont are read only during this call, so a change to them shows
// after the next SetText. Without a renderer the text is still kept for Text(), but nothing is
// drawn.
void GateLabel::SetText(std::string_view text) {
    mText = std::string(text);
    platform::MeshRenderer* renderer = GetMeshRenderer();
    if (!renderer) return;
    // An empty text hides the sign; a later non-empty one shows it again.
    renderer->SetEnabled(!mText.empty());
    std::shared_ptr<platform::Texture> texture = InterfaceFont ? InterfaceLetters() : nullptr;
    if (!texture) texture = BlockLetters();
    renderer->GetMaterial().SetTexture(platform::Material::BASE_MAP, texture);
    // Width follows the texture's proportions: "BIG" in block letters gives 80 by 36 pixels, so a
    // Height of 0.9 makes the sign 2.0 wide. At 0 or below the existing scale stays.
    if (Height > 0.0f)
        GetTransform().SetLocalScale(
            {Height * static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()), Height, 1});
}

std::shared_ptr<platform::Texture> GateLabel::InterfaceLetters() const {
    const platform::SceneTextRaster& raster = platform::SceneTextRaster::Interface();
    if (!raster.Available()) return nullptr;
    const int line = raster.LineHeight(), margin = line / 4;
    // The inner limit keeps the width positive for an empty text; the outer one caps a long text,
    // whose end then doesn't fit.
    const int width = std::min(platform::Texture::MAX_SIZE, std::max(1, raster.Width(mText)) + 2 * margin);
    auto texture = std::make_shared<platform::Texture>("GateLabel", width, line + margin, Background);
    raster.Draw(*texture, mText, margin, margin / 2, Ink);
    return texture;
}

// Each letter takes a 24-pixel cell, five dots and a one-dot gap, so "BIG" needs 3 * 24 + 8 = 80
// pixels. An empty text still gets one blank cell.
std::shared_ptr<platform::Texture> GateLabel::BlockLetters() const {
    const int letters = std::max<int>(1, static_cast<int>(mText.size()));
    const int cell = (GLYPH_WIDTH + 1) * PIXELS_PER_DOT;
    const int width = std::min(platform::Texture::MAX_SIZE, letters * cell + PIXELS_PER_DOT * 2);
    const int height = (GLYPH_HEIGHT + 2) * PIXELS_PER_DOT;
    auto texture = std::make_shared<platform::Texture>("GateLabel", width, height, Background);
    for (int i = 0; i < static_cast<int>(mText.size()); ++i) {
        // The cast to unsigned char matters because toupper is undefined for negative values other
        // than EOF. Cells go by byte, so a multi-byte character leaves several blanks.
        const char* glyph = Glyph(static_cast<char>(std::toupper(static_cast<unsigned char>(mText[i]))));
        if (!glyph) continue;
        // The extra half dot centres the text: the first letter of "BIG" starts at pixel 6 and the
        // last ends 6 short of the right edge.
        const int left = PIXELS_PER_DOT + i * cell + PIXELS_PER_DOT / 2;
        for (int row = 0; row < GLYPH_HEIGHT; ++row)
            for (int column = 0; column < GLYPH_WIDTH; ++column) {
                const std::size_t at = static_cast<std::size_t>(row * GLYPH_WIDTH + column);
                // The length test comes first so that a short glyph string reads as blank dots,
                // not past its end.
                if (at >= std::char_traits<char>::length(glyph) || glyph[at] != '#') continue;
                // Texture rows are stored bottom first.
                const int top = height - PIXELS_PER_DOT - (row + 1) * PIXELS_PER_DOT;
                // Fills one dot upwards from its lowest pixel row: at height 36, glyph row 0
                // covers rows 28 to 31 and row 6 covers 4 to 7. The width test matters once the
                // texture is capped, when letters beyond the edge are cut off.
                for (int dy = 0; dy < PIXELS_PER_DOT; ++dy)
                    for (int dx = 0; dx < PIXELS_PER_DOT; ++dx)
                        if (left + column * PIXELS_PER_DOT + dx < width)
                            texture->SetPixel(left + column * PIXELS_PER_DOT + dx, top + dy, Ink);
            }
    }
    return texture;
}
