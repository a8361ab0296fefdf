/*
 * Computes square RGBA images in memory, with no image files involved. Paint calls a colour
 * function at each pixel centre and writes the result; Solid relies on the texture's fill colour
 * instead, and Grid works in whole pixels over a filled background. Cell turns a coordinate into a
 * cell index and Smooth eases a 0..1 value for the patterns that need them. Nothing is kept
 * between calls, and the caller gets the sole reference to the new texture.
 */
#include "platform/render/TextureFactory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/util/Random.h"

namespace platform {

namespace {

// Builds a size × size texture from the colour at each pixel centre (u, v in 0..1).
std::shared_ptr<Texture> Paint(const std::string& name, int size,
                               const std::function<Color(float u, float v)>& at) {
    auto texture = std::make_shared<Texture>(name, size, size);
    // Read back from the texture, because its constructor clamps the size: asking for 5000 gives
    // 4096, and the loops must match that.
    const int s = texture->Width();
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            // The half pixel samples centres, so u stays between the edges: with s = 4 the values
            // are 0.125, 0.375, 0.625 and 0.875.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(s);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(s);
            texture->SetPixel(x, y, at(u, v));
        }
    return texture;
}

// Index of the cell holding a 0..1 coordinate: 0.6 with 8 cells gives 4.8, so 4. The upper bound
// keeps a coordinate of 1, or one rounded up to it, in the last cell.
int Cell(float coordinate, int cells) {
    return std::min(static_cast<int>(coordinate * static_cast<float>(cells)), cells - 1);
}

// Eases t with zero slope at 0 and 1, so neighbouring blends meet without a crease; 0.25 becomes
// 0.15625. Expects t in 0..1.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

std::shared_ptr<Texture> TextureFactory::Solid(const Color& color, int size) {
    auto texture = std::make_shared<Texture>("Solid", size, size, color);
    texture->SetFilter(TextureFilter::Point);
    return texture;
}

std::shared_ptr<Texture> TextureFactory::Checker(const Color& a, const Color& b, int cells, int size) {
    cells = std::max(cells, 1);
    auto texture = Paint("Checker", size, [&](float u, float v) {
        // Column plus row is even on one colour and odd on the other, so cells sharing a side
        // differ; cell (0, 0) gets a.
        return (Cell(u, cells) + Cell(v, cells)) % 2 == 0 ? a : b;
    });
    texture->SetFilter(TextureFilter::Point);
    return texture;
}

std::shared_ptr<Texture> TextureFactory::Stripes(const Color& a, const Color& b, int count, bool vertical,
                                                 int size) {
    // Each pair needs two bands, so a count of 4 gives 8 cells, even ones in a and odd ones in b.
    const int cells = std::max(count, 1) * 2;
    return Paint("Stripes", size,
                 [&](float u, float v) { return Cell(vertical ? u : v, cells) % 2 == 0 ? a : b; });
}

std::shared_ptr<Texture> TextureFactory::Gradient(const Color& bottom, const Color& top, int size) {
    return Paint("Gradient", size, [&](float, float v) { return Color::LerpUnclamped(bottom, top, v); });
}

std::shared_ptr<Texture> TextureFactory::Noise(const Color& base, float amount, std::uint64_t seed, int cells,
                                               int size) {
    cells = std::max(cells, 1);
    Random random(seed);
    std::vector<float> lattice(static_cast<std::size_t>(cells * cells));
    // Filled in index order from the seeded generator; changing the order or number of draws
    // changes the picture a seed gives.
    for (float& value : lattice) value = random.Range(-1.0f, 1.0f);
    // Value noise on a lattice that wraps, so the texture tiles without seams.
    auto at = [&](int i, int j) {
        // The double remainder maps any index into 0..cells-1, negative ones too: with 8 cells, 8
        // becomes 0 and -1 becomes 7.
        return lattice[static_cast<std::size_t>(((j % cells + cells) % cells) * cells +
                                                (i % cells + cells) % cells)];
    };
    return Paint("Noise", size, [&](float u, float v) {
        const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
        const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
        const float fx = Smooth(x - static_cast<float>(i)), fy = Smooth(y - static_cast<float>(j));
        // Blends the four surrounding lattice values, first along x on the lower and upper rows,
        // then between the rows along y.
        const float bottom = at(i, j) + (at(i + 1, j) - at(i, j)) * fx;
        const float top = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fx;
        // The blend stays within -1..1, so an amount of 0.2 scales the colour by 0.8 to 1.2. Alpha
        // is left as it is.
        const float shade = 1.0f + amount * (bottom + (top - bottom) * fy);
        return Color{base.r * shade, base.g * shade, base.b * shade, base.a};
    });
}

std::shared_ptr<Texture> TextureFactory::Dots(const Color& background, const Color& dot, int cells,
                                              float radius, int size) {
    cells = std::max(cells, 1);
    // Half a cell is the largest radius at which a dot still fits inside its own cell; beyond that
    // it would be cut off at the borders.
    const float r = std::clamp(radius, 0.0f, 0.5f);
    return Paint("Dots", size, [&](float u, float v) {
        const float cu = u * static_cast<float>(cells), cv = v * static_cast<float>(cells);
        const float dx = cu - std::floor(cu) - 0.5f, dy = cv - std::floor(cv) - 0.5f;
        return dx * dx + dy * dy <= r * r ? dot : background;
    });
}

std::shared_ptr<Texture> TextureFactory::Grid(const Color& background, const Color& line, int cells,
                                              int thickness, int size) {
    cells = std::max(cells, 1);
    auto texture = std::make_shared<Texture>("Grid", size, size, background);
    const int s = texture->Width();
    const int half = std::max(thickness, 1) / 2;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            // Distance in pixels to the nearest cell border, wrapping at the texture's edges.
            const auto nearBorder = [&](int p) {
                // At least 1, since more cells than pixels would make the quotient 0 and the
                // remainder below a division by zero.
                const int cell = std::max(s / cells, 1);
                const int offset = p % cell;
                return std::min(offset, cell - offset) <= half;
            };
            if (nearBorder(x) || nearBorder(y)) texture->SetPixel(x, y, line);
        }
    return texture;
}

std::shared_ptr<Texture> TextureFactory::SoftDisc(int size) {
    auto texture = Paint("SoftDisc", size, [](float u, float v) {
        // Moves the origin to the middle, with -1..1 across the image. Corners lie further than 1
        // away, and the clamp below gives them alpha 0.
        const float dx = u * 2 - 1, dy = v * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        return Color{1, 1, 1, Smooth(std::clamp(1.0f - d, 0.0f, 1.0f))};
    });
    // Repeating would let bilinear sampling at one edge blend in pixels from the opposite edge.
    texture->SetWrap(TextureWrap::Clamp);
    return texture;
}

}  // namespace platform
