#pragma once
// A label: a string drawn in the interface font inside its rectangle.
//
// FontSize is in canvas units (scaled with the canvas and the object's scale). Lines wrap at the
// rectangle's width when Wrap is set and may run past its top and bottom. With RichText set the
// string may carry <b>, <i>, <color=…> and <size=N> tags (see RichText); otherwise it is shown
// exactly as written.
#include <string>
#include <string_view>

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

    const std::string& GetText() const { return mText; }
    void SetText(std::string_view text) { mText = std::string(text); }
    // What the player reads: the string without its tags when RichText is set.
    std::string DisplayedText() const;

private:
    std::string mText;
};

}  // namespace platform
