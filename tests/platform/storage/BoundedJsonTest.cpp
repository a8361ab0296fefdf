/*
 * Runs JSON texts through a parser with a nesting limit and checks its return value, output and
 * error text against each other. A refusal leaves the output discarded and the error filled; an
 * accepted text leaves a usable value and an empty error. The last test covers descriptions of
 * values, where a string shows up as a byte count and not as its words.
 */
#include "platform/storage/BoundedJson.h"

#include <gtest/gtest.h>

namespace {

// Balanced brackets are valid JSON from depth 1 up, as Nested(2) gives [[]], so a refusal can come
// from depth alone.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(BoundedJson, AcceptsNestingUpToTheLimitAndRefusesBeyond) {
    struct Case {
        std::string text;
        bool ok;
    } cases[] = {
        {Nested(platform::MAX_JSON_DEPTH), true},
        {Nested(platform::MAX_JSON_DEPTH + 1), false},
        {"{\"a\":" + Nested(platform::MAX_JSON_DEPTH - 1) + "}", true},
        {"{\"a\":" + Nested(platform::MAX_JSON_DEPTH) + "}", false},
        {"\"[[[[\"", true},  // brackets inside a string are not nesting
    };
    // The object around "a" is itself one level, so MAX_JSON_DEPTH - 1 arrays inside it land
    // exactly on the limit.
    for (const Case& c : cases) {
        nlohmann::ordered_json out;
        std::string error;
        EXPECT_EQ(platform::ParseJsonBounded(c.text, out, &error), c.ok) << c.text.substr(0, 80);
        EXPECT_EQ(out.is_discarded(), !c.ok);
        EXPECT_EQ(error.empty(), c.ok) << error;
    }
}

TEST(BoundedJson, HostileDepthIsRefusedWithoutRunningOffTheStack) {
    const std::string text = Nested(100000);
    nlohmann::ordered_json ordered;
    nlohmann::json plain;
    std::string error;
    EXPECT_FALSE(platform::ParseJsonBounded(text, ordered, &error));
    // Offsets count from 0: brackets 1 to 64 fill bytes 0 to 63, so the first one too deep is at
    // byte 64.
    EXPECT_EQ(error, "nested deeper than 64 levels at byte 64");
    EXPECT_FALSE(platform::ParseJsonBounded(text, plain));
}

TEST(BoundedJson, SyntaxErrorsSayWhere) {
    nlohmann::json out;
    std::string error;
    EXPECT_FALSE(platform::ParseJsonBounded("{\"a\": 1,}", out, &error));
    EXPECT_NE(error.find("syntax error at byte"), std::string::npos) << error;
    EXPECT_FALSE(platform::ParseJsonBounded("", out, &error));
}

// The parser quotes the token it stopped in, which can be a whole string of the text.
TEST(BoundedJson, AnErrorQuotesNoMoreThanAShortPlainExcerpt) {
    // One string is never closed and the other holds invalid UTF-8 and control characters, so both
    // stop the parser inside a long token.
    const std::string texts[] = {"\"" + std::string(100000, 'x'), "[\"\xff\xfe" + std::string(5000, '\x01')};
    for (const std::string& text : texts) {
        nlohmann::json out;
        std::string error;
        EXPECT_FALSE(platform::ParseJsonBounded(text, out, &error));
        EXPECT_EQ(error.rfind("syntax error at byte ", 0), 0u) << error;
        EXPECT_LT(error.size(), 200u) << error;
        // Where char is signed, bytes from 0x80 up are negative and fail the lower bound.
        for (char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << error;
    }
}

TEST(BoundedJson, DescriptionsNameTypeAndSizeOnly) {
    EXPECT_EQ(platform::DescribeJson(nlohmann::json::parse("[1,2,3]")), "an array of 3 elements");
    EXPECT_EQ(platform::DescribeJson(nlohmann::json::parse("{\"a\":1}")), "an object of 1 member");
    EXPECT_EQ(platform::DescribeJson(nlohmann::json("secret text")), "a string of 11 bytes");
    EXPECT_EQ(platform::DescribeJson(nlohmann::json(-7)), "the number -7");
    EXPECT_EQ(platform::DescribeJson(nlohmann::json(2.5)), "the number 2.5");
    EXPECT_EQ(platform::DescribeJson(nlohmann::json(nullptr)), "null");
}

}  // namespace
