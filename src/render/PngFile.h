#pragma once
// PNG files of frames: writes screenshots, reads them back (for checks and tests).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;  // rows from the top, 4 bytes a pixel

    // The pixel at x from the left, y from the BOTTOM (screen points' orientation).
    const std::uint8_t* At(int x, int y) const {
        return &Rgba[(static_cast<std::size_t>(Height - 1 - y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
};

class PngFile {
public:
    // `rgbaBottomUp` as OpenGL reads it (row 0 at the bottom); the file is written top row first.
    // False with a reason in `error` when the file cannot be written whole (a full disk included);
    // then no partial file is left behind.
    static bool Write(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgbaBottomUp, std::string& error);
    static std::optional<Image> Read(const std::string& path);
};

}  // namespace app
