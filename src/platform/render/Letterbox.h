#pragma once
// Where the portrait game sits in a window of any shape: the largest 9 : 16 rectangle that fits,
// centred, with bars on the two sides that are left over (left and right in a landscape window,
// top and bottom in a very tall one). A window of exactly 9 : 16 is all game and has no bars.
//
// Pure arithmetic on pixel sizes, so the renderer, the pointer mapping and tests agree on it.
namespace platform {

// A rectangle of the window's drawable pixels; X, Y from the bottom-left corner (as OpenGL counts).
struct ViewportRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const ViewportRect&) const = default;
    // True when the rectangle leaves no part of a `width` × `height` window uncovered.
    bool Covers(int width, int height) const {
        return X == 0 && Y == 0 && Width == width && Height == height;
    }
};

class Letterbox {
public:
    static constexpr int ASPECT_WIDTH = 9;
    static constexpr int ASPECT_HEIGHT = 16;

    // The game's rectangle in a drawable of `width` × `height` pixels. A drawable with no area
    // (a window being minimised reports 0 × 0) gives an empty rectangle. Sizes are rounded to the
    // nearest pixel, and never exceed the drawable.
    static ViewportRect Fit(int width, int height);
};

}  // namespace platform
