#pragma once
// A label: a string drawn in the interface font inside its rectangle.
//
// FontSize is in canvas units (scaled with the canvas and the object's scale). Lines wrap at the
// rectangle's width when Wrap is set and may run past its top and bottom. With RichText set the
// string may carry <b>, <i>, <color=…> and <size=N> tags (see RichText); otherwise it is shown
// exactly as written.
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"

namespace platform {

// Rows of three (upper, middle, lower), each left, centre, right: the painter reads row and column
// from the value.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    float FontSize = 48.0f;
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    FontStyle Style = FontStyle::Normal;
    bool RichText = true;
    bool Wrap = true;
    float LineSpacing = 1.0f;
    // Readability over a busy scene: an outline drawn around every glyph (OutlineWidth canvas units,
    // 0 = none) and a drop shadow (ShadowOffset canvas units, x right and y up; a transparent
    // ShadowColor = none). Both take the label's alpha; rich-text colours do not change them.
    platform::Color OutlineColor = platform::Color{0, 0, 0, 0};
    float OutlineWidth = 0.0f;
    platform::Color ShadowColor = platform::Color{0, 0, 0, 0};
    platform::Vector2 ShadowOffset{0.0f, -6.0f};

    const std::string& GetText() const { return mText; }
    void SetText(std::string_view text) { mText = std::string(text); }
    // What the player reads: the string without its tags when RichText is set.
    std::string DisplayedText() const;

private:
    std::string mText;
};

}  // namespace platform
