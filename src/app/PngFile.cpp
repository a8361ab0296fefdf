/*
 * Write flips bottom-up RGBA rows into the top-down order PNG needs before stb stores them, while
 * Read hands back four channels in the row order stb_image gives.
 */
#include "app/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace app {

bool PngFile::Write(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgbaBottomUp, std::string& error) {
    // Multiplied as size_t, so a large picture cannot overflow int; 2 x 3 pixels need exactly 24
    // bytes.
    if (width <= 0 || height <= 0 ||
        rgbaBottomUp.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    const auto stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> topDown(rgbaBottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[static_cast<std::size_t>(y) * stride],
                    &rgbaBottomUp[static_cast<std::size_t>(height - 1 - y) * stride], stride);
    // Cleared so that an older failure is not given as the reason for this one.
    errno = 0;
    if (stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(stride)) == 0) {
        error = errno ? std::strerror(errno) : "the file could not be written";
        std::error_code ignored;
        if (std::filesystem::is_directory(path, ignored)) error = "it is a folder";
        return false;
    }
    return true;
}

std::optional<Image> PngFile::Read(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The last 4 makes stb convert to four channels, so the size copied below holds for grey files
    // too.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Image image;
    image.Width = w;
    image.Height = h;
    image.Rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace app
