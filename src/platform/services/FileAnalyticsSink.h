#pragma once
// Appends one line per event (format in AnalyticsEvent.h) to a file, normally
// "<data folder>/analytics.jsonl".
//
// The file is opened once, in append mode, and created when absent; earlier lines are never touched.
// Each line goes out with one write() call of the whole line, so the kernel has it when Send returns
// (nothing waits in a buffer of ours; a crash loses no sent event) and lines of two processes
// appending to the same file never interleave. No fsync: an analytics line is not worth a disk sync.
// When the file cannot be opened or written, one line is logged and events are dropped (counted); a
// symbolic link in the file's place is not followed (it is refused the same way).
#include <filesystem>

#include "platform/services/AnalyticsSink.h"

namespace platform {

class FileAnalyticsSink final : public AnalyticsSink {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "analytics.jsonl";

    explicit FileAnalyticsSink(std::filesystem::path file);
    ~FileAnalyticsSink() override;
    FileAnalyticsSink(const FileAnalyticsSink&) = delete;
    FileAnalyticsSink& operator=(const FileAnalyticsSink&) = delete;

    void Send(const AnalyticsEvent& event) override;

    const std::filesystem::path& File() const { return mFile; }
    bool IsOpen() const { return mFd >= 0; }
    int DroppedCount() const { return mDropped; }

private:
    std::filesystem::path mFile;
    int mFd = -1;
    int mDropped = 0;
    bool mFailureLogged = false;
};

}  // namespace platform
