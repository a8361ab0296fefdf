// dollclub: plays the game in a window, or headless for tests and machines without a display.
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    app::AppOptions options;
    std::string error;
    if (!app::AppOptions::Parse(args, options, error)) {
        std::cerr << "dollclub: " << error << "\nTry 'dollclub --help'.\n";
        return app::App::EXIT_USAGE;
    }
    app::App program(std::move(options), std::cout, std::cerr);
    return program.Run();
}
