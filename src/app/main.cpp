// dollclub: plays the game in a window, or headless for tests and machines without a display; in
// a browser page the page drives its frames (BrowserPage).
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/BrowserPage.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    app::AppOptions options;
    std::string error;
    if (!app::AppOptions::Parse(args, options, error)) {
        std::cerr << "dollclub: " << error << "\nTry 'dollclub --help'.\n";
        if (app::App::FRAMES_CALLED_BY_PAGE) app::BrowserPage::ReportStopped(app::App::EXIT_USAGE);
        return app::App::EXIT_USAGE;
    }
    if (app::App::FRAMES_CALLED_BY_PAGE) {
        app::BrowserPage::Run(std::move(options));
        return app::App::EXIT_OK;
    }
    app::App program(std::move(options), std::cout, std::cerr);
    return program.Run();
}
