// fuzz-links: platform_media platform_storage
// fuzz-sources: script/Script.cpp
// Recordings (--record) as a replay reads them. The first byte chooses:
//  - F: the rest is a run of frame lengths (eight bytes each, any double held to the bounds of a
//    frame), written as a recording writes them and read back: every length comes back to the bit;
//  - anything else: the rest is a recording's text (the corpus holds real ones), read as a script.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/harness/ScriptCheck.h"

namespace {

constexpr double LONGEST_FRAME = 86400.0;

void FrameLengthsComeBackExactly(const std::uint8_t* data, std::size_t size) {
    std::vector<double> lengths;
    std::string text;
    for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
        double length = 0.0;
        std::memcpy(&length, data + at, sizeof length);
        if (!std::isfinite(length)) length = 1.0 / 60.0;
        length = std::fabs(length);
        if (length > LONGEST_FRAME) length = std::fmod(length, LONGEST_FRAME);
        lengths.push_back(length);
        char line[48];
        std::snprintf(line, sizeof line, "frame %.17g\n", length);
        text += line;
    }
    const auto script = fuzz::ParseChecked(text);
    FUZZ_EXPECT(script.has_value());
    std::size_t next = 0;
    for (const app::ScriptCommand& command : script->Commands()) {
        if (command.Op != app::ScriptOp::Frame) continue;
        FUZZ_EXPECT(next < lengths.size());
        FUZZ_EXPECT(std::memcmp(&command.Seconds, &lengths[next], sizeof(double)) == 0);
        ++next;
    }
    FUZZ_EXPECT(next == lengths.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    if (data[0] == 'F')
        FrameLengthsComeBackExactly(data + 1, size - 1);
    else
        (void)fuzz::ParseChecked(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
