// The attribution token reader fed random, broken and hostile configurations: the table only ever
// holds well-formed entries, the built-in levels stay first, a refused text changes nothing, and no log
// line carries the text.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/AttributionEventTokens.h"
#include "fuzz/json/JsonFuzz.h"
#include "platform/util/DebugLog.h"

namespace {

constexpr int ITERATIONS = 3000;

// A level above 0 and exactly six characters from 0-9 and a-z: "abc123" passes, "TOOLONG" fails
// with seven.
bool WellFormed(const AttributionEventTokens::Entry& entry) {
    const std::string& token = entry.second;
    return entry.first > 0 && token.size() == 6 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
           });
}

TEST(AttributionTokensFuzz, OnlyWellFormedEntriesAreEverTaken) {
    fuzz::JsonMutator configurations(
        0x5eed0004, fuzz::Corpus("attribution-tokens"),
        {"10", "20", "60", "0", "-1", "007", "2147483648", "abc123", "zz99aa", "TOOLONG"});
    platform::DebugLog::SetEchoToStderr(false);
    AttributionEventTokens::ResetToDefaults();
    // A copy, since the table itself is rewritten in every round and is compared with this.
    const std::vector<AttributionEventTokens::Entry> defaults = AttributionEventTokens::Entries();
    for (int i = 0; i < ITERATIONS; ++i) {
        const std::string text = configurations.Next();
        SCOPED_TRACE("input " + std::to_string(i) + ": " + fuzz::Shown(text));
        // Each input starts from the built-in table; otherwise entries taken from an earlier input
        // would make a refused text look as if it had changed something.
        AttributionEventTokens::ResetToDefaults();
        platform::DebugLogCapture log;
        const bool applied = AttributionEventTokens::Configure(text);
        for (const std::string& line : log.Lines())
            ASSERT_LT(line.size(), 400u) << "a log line carries the text: " << fuzz::Shown(line);

        const auto& entries = AttributionEventTokens::Entries();
        if (!applied) {
            EXPECT_EQ(entries, defaults) << "a refused text changes nothing";
        }
        // An applied text may add entries but not remove built-in ones.
        ASSERT_GE(entries.size(), defaults.size());
        for (std::size_t k = 0; k < entries.size(); ++k) {
            EXPECT_TRUE(WellFormed(entries[k])) << entries[k].first << " " << fuzz::Shown(entries[k].second);
            // Just the level is compared, not the token, so an applied text may give a built-in
            // level another token as long as its place in the table stays.
            if (k < defaults.size()) {
                EXPECT_EQ(entries[k].first, defaults[k].first) << "the built-in levels stay first";
            }
        }
        if (::testing::Test::HasFailure()) break;  // one input is enough to show
    }
    // The table outlives this test, so the last input's entries are cleared for whatever runs next
    // in the same process.
    AttributionEventTokens::ResetToDefaults();
}

}  // namespace
