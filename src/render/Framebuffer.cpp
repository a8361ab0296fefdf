/*
 * Keeps an off-screen drawing target made of a colour and a combined depth and stencil
 * renderbuffer, and reads drawn pixels back to memory. Ensure makes the target, or keeps it while
 * the size stays the same; Bind then directs drawing to it and BindDefault directs it back to the
 * window. A GL context must be current for all of this, the destructor included.
 */
#include "render/Framebuffer.h"

#include "platform/util/DebugLog.h"

namespace app {

Framebuffer::~Framebuffer() {
    Release();
}

void Framebuffer::Release() {
    if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
    if (mColor) glDeleteRenderbuffers(1, &mColor);
    if (mDepth) glDeleteRenderbuffers(1, &mDepth);
    mFramebuffer = mColor = mDepth = 0;
    mWidth = mHeight = 0;
}

bool Framebuffer::Ensure(int width, int height) {
    if (mFramebuffer && width == mWidth && height == mHeight) return true;
    // A new size means new objects throughout. The size is recorded only after the completeness
    // check, so a refused target is tried again on the next call.
    Release();
    glGenFramebuffers(1, &mFramebuffer);
    glGenRenderbuffers(1, &mColor);
    glGenRenderbuffers(1, &mDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Both outcomes leave the default framebuffer bound, so a caller has to Bind before drawing
    // off screen.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        platform::DebugLog::Log("Off-screen target of " + std::to_string(width) + "x" +
                                std::to_string(height) + " is refused by the driver (status " +
                                std::to_string(status) + ")");
        Release();
        return false;
    }
    mWidth = width;
    mHeight = height;
    return true;
}

void Framebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
}

void Framebuffer::BindDefault() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows are written without padding, matching the vector's size: 3 x 2 pixels fill exactly 24
    // bytes, bottom row first.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace app
