#include "app/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <iostream>
#include <memory>

#include "app/App.h"

namespace app {

namespace {

std::unique_ptr<App>& Program() {
    static std::unique_ptr<App> program;
    return program;
}

// A headless run keeps its own clock (1/60 s a frame), so it need not wait for the screen: it runs
// frames for most of each animation frame, as the desktop's headless loop runs them back to back.
constexpr double HEADLESS_MILLISECONDS_PER_CALL = 12.0;

void OneFrame() {
    App& program = *Program();
    bool more = program.Frame();
    if (program.Headless()) {
        const double start = emscripten_get_now();
        while (more && emscripten_get_now() - start < HEADLESS_MILLISECONDS_PER_CALL) more = program.Frame();
    }
    if (more) return;
    emscripten_cancel_main_loop();
    const int status = program.Stop();
    std::cout << std::flush;
    BrowserPage::ReportStopped(status);
}

}  // namespace

void BrowserPage::Run(AppOptions options) {
    Program() = std::make_unique<App>(std::move(options), std::cout, std::cerr);
    if (const std::optional<int> status = Program()->Start()) {
        std::cout << std::flush;
        ReportStopped(*status);
        return;
    }
    // 0: at the browser's own frame rate (requestAnimationFrame); false: main returns now.
    emscripten_set_main_loop(OneFrame, 0, false);
}

void BrowserPage::ReportStopped(int status) {
    EM_ASM(
        {
            if (Module.dollclubStopped) Module.dollclubStopped($0);
        },
        status);
}

}  // namespace app

#else

namespace app {

void BrowserPage::Run(AppOptions) {}
void BrowserPage::ReportStopped(int) {}

}  // namespace app

#endif
