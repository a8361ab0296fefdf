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

void OneFrame() {
    App& program = *Program();
    if (program.Frame()) return;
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
