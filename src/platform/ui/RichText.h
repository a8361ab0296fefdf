#pragma once
// Rich-text markup of labels: <b>, <i>, <color=…>, <size=N> and their closing tags.
//
// Colours are #RGB, #RRGGBB, #RRGGBBAA or a name (white, black, red, green, blue, yellow, orange,
// grey/gray, cyan, magenta, purple), optionally in quotes. Tags nest; a closing tag ends the
// latest open tag of its kind. Anything that is not a well-formed known tag (an unknown tag, a bad
// colour, a closing tag with nothing open) stays in the text as written, so a label never loses
// characters the game put in it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

struct TextRun {
    std::string Text;
    std::optional<Color> TextColor;  // none: the label's own colour
    std::optional<float> Size;       // none: the label's own font size
    bool Bold = false;
    bool Italic = false;

    bool SameStyle(const TextRun& other) const {
        return TextColor == other.TextColor && Size == other.Size && Bold == other.Bold &&
               Italic == other.Italic;
    }
};

class RichText {
public:
    // The text split into runs of one style; adjacent runs of the same style are merged.
    static std::vector<TextRun> Parse(std::string_view markup);
    // The text without its tags (what a plain label shows).
    static std::string Strip(std::string_view markup);
    // A colour value of a <color> tag; nullopt when it is not one.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace platform
