// fuzz-links: platform_media platform_storage
// fuzz-sources: script/Script.cpp
// An input script (--script) as the program reads it: refused with a line number and a reason, or
// accepted with every command within its bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/harness/ScriptCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    (void)fuzz::ParseChecked(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
