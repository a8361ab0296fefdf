// ParseJsonBounded fed random, broken and hostile texts: it agrees with the full parser on everything
// within the depth limit, refuses everything beyond it, and its reasons stay short.
#include <gtest/gtest.h>

#include "fuzz/json/JsonFuzz.h"
#include "platform/storage/BoundedJson.h"
#include "platform/util/DebugLog.h"

namespace {

constexpr int ITERATIONS = 2500;

// The deepest nesting of a text the full parser accepts (brackets inside strings do not count).
int DepthOf(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

TEST(BoundedJsonFuzz, AgreesWithTheFullParserWithinTheLimitAndRefusesBeyondIt) {
    std::vector<std::string> seeds;
    for (const char* reader : {"player-data", "tip-box-data", "remote-config", "attribution-tokens"})
        for (std::string& text : fuzz::Corpus(reader)) seeds.push_back(std::move(text));
    fuzz::JsonMutator texts(0x5eed0005, seeds, {"Name", "CoinCount", "MovingSpeed", "20"});
    platform::DebugLog::SetEchoToStderr(false);
    for (int i = 0; i < ITERATIONS; ++i) {
        const std::string text = texts.Next();
        SCOPED_TRACE("input " + std::to_string(i) + ": " + fuzz::Shown(text));
        nlohmann::ordered_json ordered;
        nlohmann::json plain;
        std::string error;
        const bool ok = platform::ParseJsonBounded(text, ordered, &error);
        EXPECT_EQ(platform::ParseJsonBounded(text, plain), ok) << "both kinds of value agree";
        // accept() only checks, without building a value, so it is safe at any depth.
        const bool valid = nlohmann::json::accept(text);
        const bool expected = valid && DepthOf(text) <= platform::MAX_JSON_DEPTH;
        EXPECT_EQ(ok, expected) << error;
        EXPECT_EQ(ordered.is_discarded(), !ok);
        if (ok) {
            EXPECT_TRUE(error.empty());
            EXPECT_EQ(nlohmann::json::parse(
                          ordered.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)),
                      plain)
                << "the same value either way";
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_LT(error.size(), 200u) << fuzz::Shown(error);
            if (valid) {
                EXPECT_EQ(error.rfind("nested deeper than 64 levels at byte ", 0), 0u) << error;
            }
            EXPECT_LT(platform::DescribeJson(ordered).size(), 40u);
        }
        if (::testing::Test::HasFailure()) break;  // one input is enough to show
    }
}

}  // namespace
