#pragma once
// Textures drawn by code: the game's skin tones, patterns and pictures have no image files.
//
// Each call returns a new texture of the given size (clamped as Texture does). Patterns repeat
// cleanly when the texture is tiled. Noise is seeded, so the same call gives the same pixels.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace platform {

class TextureFactory {
public:
    static std::shared_ptr<Texture> Solid(const Color& color, int size = 4);
    // cells × cells squares, alternating a and b; a at the bottom-left.
    static std::shared_ptr<Texture> Checker(const Color& a, const Color& b, int cells = 8, int size = 64);
    // `count` pairs of stripes; vertical stripes run along v (they change with u).
    static std::shared_ptr<Texture> Stripes(const Color& a, const Color& b, int count = 4,
                                            bool vertical = false, int size = 64);
    // From `bottom` at v = 0 to `top` at v = 1.
    static std::shared_ptr<Texture> Gradient(const Color& bottom, const Color& top, int size = 64);
    // `base` brightened and darkened by up to `amount` in smooth blobs.
    static std::shared_ptr<Texture> Noise(const Color& base, float amount, std::uint64_t seed, int cells = 8,
                                          int size = 64);
    // A grid of round dots on a background; `radius` is a fraction of a cell (0..0.5).
    static std::shared_ptr<Texture> Dots(const Color& background, const Color& dot, int cells = 4,
                                         float radius = 0.3f, int size = 64);
    // Lines of `line` colour `thickness` pixels wide around each of cells × cells squares.
    static std::shared_ptr<Texture> Grid(const Color& background, const Color& line, int cells = 4,
                                         int thickness = 2, int size = 64);
    // White with an alpha of 1 in the middle fading to 0 at the rim: soft particles and shadows.
    static std::shared_ptr<Texture> SoftDisc(int size = 64);
};

}  // namespace platform
