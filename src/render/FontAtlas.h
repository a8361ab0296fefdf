#pragma once
// The interface fonts (UiFonts) in a Dear ImGui font atlas of their own, loaded and rasterised
// either at once or on a worker thread while the window and its OpenGL context are being made:
// the two take about as long at start-up (some 40 ms each on a software renderer), so the first
// frame comes sooner. Where no thread can be started the work is done at once instead.
//
// Call rules: Atlas() and Fonts() wait for the work and are for the frame thread. While the
// worker runs, nothing else may create an ImGui context or write to the debug log (the worker may
// log a missing font file); the front end starts it just before opening the window and collects
// it right after. The atlas must outlive the ImGui context that uses it (ImGuiLayer) and every
// draw with the fonts.
#include <imgui.h>

#include <thread>

#include "platform/ui/UiFonts.h"

namespace app {

class FontAtlas {
public:
    enum class Mode { Now, OnWorkerThread };
    explicit FontAtlas(Mode mode = Mode::Now);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    ImFontAtlas& Atlas();
    const platform::UiFonts& Fonts();

private:
    void Build();
    void Wait();

    ImFontAtlas mAtlas;
    platform::UiFonts mFonts;
    std::thread mWorker;
};

}  // namespace app
