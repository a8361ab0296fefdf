#pragma once
// Runs the dollclub front end in-process, as the program would, and keeps what it printed.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/App.h"

namespace app::test_support {

struct Run {
    int status = -1;
    std::string out;
    std::string err;
    // The App writes to these; they go after it.
    std::unique_ptr<std::ostringstream> outStream = std::make_unique<std::ostringstream>();
    std::unique_ptr<std::ostringstream> errStream = std::make_unique<std::ostringstream>();
    std::unique_ptr<App> app;  // still holding the engine, for checks
};

inline Run RunProgram(const std::vector<std::string>& args, App::HostMaker makeHost = {}) {
    Run run;
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(args, options, error)) {
        run.status = App::EXIT_USAGE;
        run.err = error;
        return run;
    }
    run.app = std::make_unique<App>(options, *run.outStream, *run.errStream, std::move(makeHost));
    run.status = run.app->Run();
    run.out = run.outStream->str();
    run.err = run.errStream->str();
    return run;
}

// Every line the run printed, each parsed as one JSON dump.
inline std::vector<nlohmann::json> DumpLines(const std::string& out) {
    std::vector<nlohmann::json> dumps;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}

// A folder of its own under the system's temporary folder, removed at the end of the test.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        mPath = std::filesystem::temp_directory_path() /
                ("dollclub_app_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(mPath);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    const std::filesystem::path& Path() const { return mPath; }
    std::string File(const std::string& name, const std::string& content = "") const {
        const auto path = mPath / name;
        if (!content.empty()) std::ofstream(path) << content;
        return path.string();
    }

private:
    std::filesystem::path mPath;
};

}  // namespace app::test_support
