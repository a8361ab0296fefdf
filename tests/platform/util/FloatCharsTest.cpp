// The strtod / snprintf versions must answer as the standard library does: the browser build
// has only them, the desktop build checks them here against std::from_chars / std::to_chars.
#include "platform/util/FloatChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Many of these are words on which strtod and std::from_chars differ: from_chars refuses a leading
// "+" or space and reads "0x10" as 0, stopping at the x. Others stop part way ("1e+" ends after
// the 1) or leave the range, some for float only, such as 1e400 against 1e-310.
const char* const WORDS[] = {
    "0", "1", "-1", "0.5", "1.25", "3.14159", "-0", "1e3", "1E-3", "2.5e+2", ".5", "5.", "-.5",
    "1e", "1e+", "e5", ".", "-", "+1", " 1", "1 ", "0x10", "-0x1p3", "inf", "-inf", "infinity",
    "nan", "NaN", "1e400", "-1e400", "1e-400", "1e-40", "1e-310", "16777217", "0.1", "abc", "",
    "1.5abc", "12,5", "00012", "1e0001"};

template <typename T>
void ExpectSameAsStandard(const std::string& word) {
    // Both start at the same odd value because std::from_chars leaves its output untouched on
    // failure, and the portable version must do so too.
    T expected = static_cast<T>(42), actual = static_cast<T>(42);
    const char* first = word.data();
    const char* last = word.data() + word.size();
    const auto want = std::from_chars(first, last, expected);
    const auto got = platform::portable::FromChars(first, last, actual);
    EXPECT_EQ(want.ec, got.ec) << "'" << word << "'";
    EXPECT_EQ(want.ptr - first, got.ptr - first) << "'" << word << "'";
    // NaN is not equal to itself, so EXPECT_EQ would fail even when both agree.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << "'" << word << "'";
    } else {
        EXPECT_EQ(expected, actual) << "'" << word << "'";
        // -0 equals 0, so only the sign bit shows that "-0" kept its sign.
        EXPECT_EQ(std::signbit(expected), std::signbit(actual)) << "'" << word << "'";
    }
}

TEST(FloatCharsTest, ReadsEveryWordAsTheStandardLibraryDoes) {
    for (const char* word : WORDS) {
        ExpectSameAsStandard<float>(word);
        ExpectSameAsStandard<double>(word);
    }
}

TEST(FloatCharsTest, WritesTheShortestTextThatReadsBackAsTheSameFloat) {
    const float values[] = {0.0f, 1.0f, -1.0f, 0.1f, 0.3f, 1.0f / 3.0f, 2.5e-8f, 123456.789f, 1e10f,
                            16777216.0f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), -7.625f};
    for (const float value : values) {
        char mine[64], standard[64];
        const auto got = platform::portable::ToChars(mine, mine + sizeof mine, value);
        const auto want = std::to_chars(standard, standard + sizeof standard, value);
        ASSERT_EQ(got.ec, std::errc());
        // Neither buffer is given a terminating zero here, so the text is cut at the returned
        // pointer.
        const std::string mineText(mine, got.ptr), standardText(standard, want.ptr);
        // The same float back, and the same decimal (so as a double too) as the shortest text.
        EXPECT_EQ(std::strtof(mineText.c_str(), nullptr), value) << mineText;
        // Compared as numbers because the spelling may differ, as in 1e+10 and 10000000000.
        // Reading as double is stricter than reading as float: 0.1 and 0.100000001 are the same
        // float but different doubles.
        EXPECT_EQ(std::strtod(mineText.c_str(), nullptr), std::strtod(standardText.c_str(), nullptr))
            << mineText << " against " << standardText;
    }
}

TEST(FloatCharsTest, ATooSmallBufferIsReported) {
    char buffer[3];
    // The shortest text for this value is far longer than three characters, and it must not be
    // rounded to fit.
    EXPECT_EQ(platform::portable::ToChars(buffer, buffer + sizeof buffer, 0.123456f).ec, std::errc::value_too_large);
}

}  // namespace
