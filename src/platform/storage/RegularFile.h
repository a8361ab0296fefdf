#pragma once
// Reading a whole file the game did not write itself (the remote-config file, settings files).
//
// Only a regular file (or a link to one) is read. A FIFO would block the start-up until some other
// program writes to it, a device may never end, a folder has no text: each is refused with a reason.
// The file is opened without blocking and checked on the open descriptor, so it cannot be swapped for
// a FIFO between the check and the read. Files larger than the limit are refused too (no file of the
// game comes near it), so a stray multi-gigabyte file cannot take the memory.
//
// Call from any thread; nothing is kept between calls.
#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

class RegularFile {
public:
    enum class Outcome {
        Read,        // text holds the whole file
        Missing,     // nothing at the path
        NotRegular,  // a folder, FIFO, socket or device
        Failed,      // could not be opened or read, or larger than the limit
    };

    static constexpr std::size_t DEFAULT_MAX_BYTES = 16u * 1024u * 1024u;

    // Reads the file at path into text. On anything but Read, text is empty and reason (when given)
    // says why in a few words ("is not a regular file (a FIFO)", "cannot be opened: Permission denied").
    static Outcome Read(const std::filesystem::path& path, std::string& text, std::string* reason = nullptr,
                        std::size_t maxBytes = DEFAULT_MAX_BYTES);
};

}  // namespace platform
