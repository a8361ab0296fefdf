#include "render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace app {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

std::string Reason(int error, const char* fallback) {
    return error ? std::strerror(error) : fallback;
}

// Writes all of `bytes` to `path`; every write and the close are checked, because a full disk
// shows itself only there (often only at the close, when the buffer is flushed). A partial
// regular file is removed: half a PNG is worse than none. Devices (/dev/full) are left alone.
bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::error_code ignored;
        error =
            std::filesystem::is_directory(path, ignored) ? "it is a folder" : Reason(errno, "cannot open it");
        return false;
    }
    errno = 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int failure = ok ? 0 : errno;
    if (std::fflush(file) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    errno = 0;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok) return true;
    error = Reason(failure, "the file could not be written whole");
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    return false;
}

}  // namespace

bool PngFile::Write(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgbaBottomUp, std::string& error) {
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
    // Encoded in memory first, so the file is written (and checked) by us.
    std::vector<std::uint8_t> png;
    if (stbi_write_png_to_func(&AppendBytes, &png, width, height, 4, topDown.data(),
                               static_cast<int>(stride)) == 0 ||
        png.empty()) {
        error = "the picture could not be encoded";
        return false;
    }
    return WriteWholeFile(path, png, error);
}

std::optional<Image> PngFile::Read(const std::string& path) {
    int w = 0, h = 0, channels = 0;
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
