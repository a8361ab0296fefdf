// fuzz-links: dollclub_game
// The saved records as the store holds them (the first byte picks the record: P the player, T the
// tip box, U a club area's units, O the overdog, anything else a doll; the rest is the stored text): a text
// that reads is written back as a record that reads to the same values, and what is written reads cleanly
// again, with nothing left unread or adjusted.
#include <cstddef>
#include <cstdint>
#include <string>

#include "club/OverdogData.h"
#include "club/UnitsData.h"
#include "core/PlayerData.h"
#include "core/TipBoxData.h"
#include "doll/DollData.h"
#include "fuzz/harness/FuzzCheck.h"
#include "platform/storage/JsonRecord.h"

namespace {

template <typename Record>
void RoundTrip(const std::string& text) {
    Record read{};
    if (!platform::FromJson(text, read)) return;
    const std::string written = platform::ToJson(read);
    Record again{};
    platform::JsonReadReport report;
    FUZZ_EXPECT(platform::FromJson(written, again, &report));
    FUZZ_EXPECT(report.Unread.empty() && report.Adjusted.empty());
    FUZZ_EXPECT(again == read);
    FUZZ_EXPECT(platform::ToJson(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0]) {
        case 'P':
            RoundTrip<PlayerData>(text);
            break;
        case 'T':
            RoundTrip<TipBoxData>(text);
            break;
        case 'U':
            RoundTrip<UnitsData>(text);
            break;
        case 'O':
            RoundTrip<OverdogData>(text);
            break;
        default:
            RoundTrip<DollData>(text);
            break;
    }
    return 0;
}
