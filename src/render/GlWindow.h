#pragma once
// An SDL window with an OpenGL 3.3 core context: the desktop window, or a hidden one that only
// carries the context for headless screenshots.
//
// Create() starts SDL's video subsystem the first time and leaves it running until the process
// ends: quitting it would unload the OpenGL driver, and Mesa's drivers then leave blocks behind
// that leak checkers report without names; a later window also opens faster. The destructor
// deletes the context and the window. One GlWindow at a time; everything GL made while it lives
// must be freed before it goes (the front end orders its members so).
#include <memory>
#include <string>
#include <vector>

#include "render/ScreenDamage.h"

struct SDL_Window;

namespace app {

class GlWindow {
public:
    struct Settings {
        std::string Title = "Doll Club";
        int Width = 540;
        int Height = 960;
        bool Visible = true;
    };

    // Null with the reason in `error` when no window or no OpenGL 3.3 context can be made.
    static std::unique_ptr<GlWindow> Create(const Settings& settings, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Window() const { return mWindow; }
    void* Context() const { return mContext; }
    // Window size in the system's points (mouse coordinates) and in drawable pixels.
    void WindowSize(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;
    float Dpi() const;
    // True while the window is minimised or not shown.
    bool IsMinimisedOrHidden() const;
    // Shows the frame: all of it, or on a window that KeepsBackBuffer only the parts set by
    // ShowOnly for this frame (then back to all).
    void Swap();
    // True when the window shows parts of its back buffer by copying them out
    // (GLX_MESA_copy_sub_buffer) instead of swapping: the back buffer then keeps its picture from
    // one frame to the next, so a frame may draw only what changed. Visible X11 windows on drivers
    // that have it (Mesa's); never in the browser.
    bool KeepsBackBuffer() const { return mCopiesParts; }
    // The next Swap shows only these rectangles of drawable pixels (y up); none: nothing changed.
    void ShowOnly(std::vector<ScreenDamage::Rect> parts) {
        mParts = std::move(parts);
        mShowAll = false;
    }
    // The driver and renderer, e.g. "4.5 (Core Profile) Mesa 22.3.6 / llvmpipe".
    std::string Describe() const;

private:
    GlWindow() = default;
    bool CanCopyParts() const;
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mCopiesParts = false;
    bool mShowAll = true;
    std::vector<ScreenDamage::Rect> mParts;
};

}  // namespace app
