#pragma once
// A sign on a gate: its text, drawn in block capitals (a small built-in 5×7 font, white on the
// sign's colour) into the texture of the MeshRenderer on its object, so the text can be read on
// the track. Letters without a glyph are drawn as spaces; lower case is drawn as upper case.
// With InterfaceFont the text is drawn as it is written in the interface's own font instead (the
// block letters stand in when that font cannot be read).
//
// Set up by the level content; SetText redraws at once. Main loop only.
#include <memory>
#include <string>
#include <string_view>

#include "core/CustomBehaviour.h"
#include "platform/math/Color.h"

namespace platform {
class Texture;
}

class GateLabel : public CustomBehaviour {
public:
    static constexpr int GLYPH_WIDTH = 5;
    static constexpr int GLYPH_HEIGHT = 7;
    static constexpr int PIXELS_PER_DOT = 4;

    platform::Color Background{0.20f, 0.12f, 0.30f, 1};
    platform::Color Ink = platform::Color::White();
    // When above 0, the sign is scaled to this height and to the width its text needs.
    float Height = 0.0f;
    bool InterfaceFont = false;

    const std::string& Text() const { return mText; }
    void SetText(std::string_view text);

private:
    // The sign's texture in each lettering; its width over height sets the sign's shape.
    std::shared_ptr<platform::Texture> BlockLetters() const;
    std::shared_ptr<platform::Texture> InterfaceLetters() const;

    std::string mText;
};
