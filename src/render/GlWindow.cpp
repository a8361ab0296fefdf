#include "render/GlWindow.h"

#include <SDL.h>
#include "render/GlApi.h"
#include <stdlib.h>
#ifndef __EMSCRIPTEN__
#include <SDL_syswm.h>
#include <epoxy/glx.h>
#endif

#include <algorithm>
#include <string>

namespace app {

namespace {

// Mesa's software renderer starts a drawing thread per processor, and every frame wakes them all:
// on a machine with many processors the waking costs more than the drawing gains. The window's
// pixels decide instead: two threads for the portrait window (540 × 960), more for larger ones.
// Set only before the driver loads, and never over a value the user gave; other drivers ignore it.
void LimitSoftwareRendererThreads(const GlWindow::Settings& settings) {
    const long long pixels = static_cast<long long>(settings.Width) * settings.Height;
    const long long portrait = 540LL * 960LL;
    const long long threads = std::clamp((pixels + portrait - 1) / portrait * 2, 2LL, 8LL);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const Settings& settings, std::string& error) {
    // Started once and left running until the process ends (see the header); the extra hold on
    // the OpenGL library keeps SDL from unloading it with the last window.
    static bool started = false;
    if (!started) {
        LimitSoftwareRendererThreads(settings);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video does not start: ") + SDL_GetError();
            return nullptr;
        }
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = std::string("no OpenGL library: ") + SDL_GetError();
            return nullptr;
        }
        started = true;
    }
    std::unique_ptr<GlWindow> window(new GlWindow());
#ifdef __EMSCRIPTEN__
    // WebGL 2 is asked for as OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.Visible ? (SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN) : SDL_WINDOW_HIDDEN;
    window->mWindow = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.Width, settings.Height, flags);
    if (!window->mWindow) {
        error = std::string("no window can be opened: ") + SDL_GetError();
        return nullptr;  // the destructor releases the video subsystem
    }
    window->mContext = SDL_GL_CreateContext(window->mWindow);
    if (!window->mContext) {
        error = std::string("no OpenGL 3.3 context can be made: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->mWindow, window->mContext);
    // The frame clock holds the frame rate; waiting for the display as well would halve it on a miss.
    SDL_GL_SetSwapInterval(0);
    if (settings.Visible) window->mCopiesParts = window->CanCopyParts();
    return window;
}

GlWindow::~GlWindow() {
    if (mContext) SDL_GL_DeleteContext(mContext);
    if (mWindow) SDL_DestroyWindow(mWindow);
}

void GlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(mWindow, &width, &height);
}

void GlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(mWindow, &width, &height);
}

float GlWindow::Dpi() const {
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(mWindow);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) return 96.0f;
    return dpi;
}

bool GlWindow::IsMinimisedOrHidden() const {
    return (SDL_GetWindowFlags(mWindow) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool GlWindow::CanCopyParts() const {
#ifdef __EMSCRIPTEN__
    return false;
#else
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(mWindow, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // SDL may have made the context through EGL: then there is no GLX context to copy from.
    if (!glXGetCurrentContext() || !glXGetCurrentDisplay()) return false;
    Display* display = glXGetCurrentDisplay();
    return epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer");
#endif
}

void GlWindow::Swap() {
#ifndef __EMSCRIPTEN__
    if (mCopiesParts) {
        Display* display = glXGetCurrentDisplay();
        const GLXDrawable drawable = glXGetCurrentDrawable();
        if (mShowAll) {
            int width = 0, height = 0;
            DrawableSize(width, height);
            glXCopySubBufferMESA(display, drawable, 0, 0, width, height);
        } else {
            for (const ScreenDamage::Rect& r : mParts)
                glXCopySubBufferMESA(display, drawable, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            // Nothing to show still ends the frame's drawing, as a swap would.
            if (mParts.empty()) glFlush();
        }
        mShowAll = true;
        mParts.clear();
        return;
    }
#endif
    SDL_GL_SwapWindow(mWindow);
}

std::string GlWindow::Describe() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
}

}  // namespace app
