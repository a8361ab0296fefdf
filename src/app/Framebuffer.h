#pragma once
// An off-screen colour + depth target of a given size: headless frames are drawn here, and read
// back for screenshots. Needs the OpenGL context current for its whole life.
#include "app/GlApi.h"

#include <cstdint>
#include <vector>

namespace app {

class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // (Re)makes the buffers when the size changed; false when the driver refuses the target.
    bool Ensure(int width, int height);
    void Bind() const;
    static void BindDefault();
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    void Release();

    GLuint mFramebuffer = 0;
    GLuint mColor = 0;
    GLuint mDepth = 0;
    int mWidth = 0;
    int mHeight = 0;
};

// RGBA8 pixels of a rectangle of the bound read framebuffer (x, y from its bottom-left corner),
// rows bottom first.
std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height);

}  // namespace app
