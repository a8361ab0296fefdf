#include "render/FontAtlas.h"

#include <system_error>

namespace app {

FontAtlas::FontAtlas(Mode mode) {
    if (mode == Mode::OnWorkerThread) {
        try {
            mWorker = std::thread([this] { Build(); });
            return;
        } catch (const std::system_error&) {
            // No thread to be had: the same work, now.
        }
    }
    Build();
}

FontAtlas::~FontAtlas() {
    Wait();
}

void FontAtlas::Build() {
    mFonts.Load(mAtlas);
    // Rasterises every glyph at every size; the renderer uploads the result with its first frame.
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    mAtlas.GetTexDataAsRGBA32(&pixels, &width, &height);
}

void FontAtlas::Wait() {
    if (mWorker.joinable()) mWorker.join();
}

ImFontAtlas& FontAtlas::Atlas() {
    Wait();
    return mAtlas;
}

const platform::UiFonts& FontAtlas::Fonts() {
    Wait();
    return mFonts;
}

}  // namespace app
