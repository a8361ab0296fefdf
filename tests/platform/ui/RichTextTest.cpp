/*
 * Runs a table of markup strings through RichText::Parse and RichText::Strip. The parsed runs are
 * flattened into one readable string by Describe, so a case can state its whole expected result as
 * text and a failure shows the difference directly. The second half of the table holds input that
 * must come back unchanged from both calls.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

using namespace platform;

namespace {

struct RunCase {
    const char* markup;
    std::string runs;  // each run as [text|b|i|#rrggbbaa|size]
    const char* plain;
};

// Style parts are written only when a run carries them, in the fixed order bold, italic, colour,
// size. Plain text therefore gives just its text in brackets, and "a" bold followed by "b" bold
// italic gives [a|b][b|b|i].
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        out += "[" + r.Text;
        if (r.Bold) out += "|b";
        if (r.Italic) out += "|i";
        if (r.TextColor) {
            char hex[16];
            // Adding 0.5 before the cast rounds to the nearest byte: 0x80 is stored as about
            // 0.50196, which gives 128.5 and is cut to 128. A bare cast could land one lower after
            // float error.
            auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
            std::snprintf(hex, sizeof(hex), "|#%02x%02x%02x%02x", byte(r.TextColor->r), byte(r.TextColor->g),
                          byte(r.TextColor->b), byte(r.TextColor->a));
            out += hex;
        }
        // The cast drops any fraction, so a case can only tell whole sizes apart.
        if (r.Size) out += "|" + std::to_string(static_cast<int>(*r.Size));
        out += "]";
    }
    return out;
}

class RichTextTable : public ::testing::TestWithParam<RunCase> {};

TEST_P(RichTextTable, SplitsIntoStyledRunsAndStripsToThePlainText) {
    const RunCase& c = GetParam();
    EXPECT_EQ(Describe(RichText::Parse(c.markup)), c.runs) << c.markup;
    EXPECT_EQ(RichText::Strip(c.markup), c.plain) << c.markup;
}

INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTable,
    ::testing::Values(RunCase{"TAP TO PLAY", "[TAP TO PLAY]", "TAP TO PLAY"},
                      RunCase{"<b>LEVEL</b> 5", "[LEVEL|b][ 5]", "LEVEL 5"},
                      RunCase{"<color=#FF0000>red</color>", "[red|#ff0000ff]", "red"},
                      RunCase{"<color=\"#00ff0080\">half</color>", "[half|#00ff0080]", "half"},
                      RunCase{"<color=yellow>$</color>50", "[$|#ffeb04ff][50]", "$50"},
                      RunCase{"<size=20>x</size>y", "[x|20][y]", "xy"},
                      RunCase{"<b>a<i>b</i></b>c", "[a|b][b|b|i][c]", "abc"},
                      RunCase{"<b>never closed", "[never closed|b]", "never closed"},
                      RunCase{"<color=#f00>a<color=blue>b</color>c</color>",
                              "[a|#ff0000ff][b|#0000ffff][c|#ff0000ff]", "abc"},
                      // Not tags: kept as written.
                      RunCase{"a < b > c", "[a < b > c]", "a < b > c"},
                      RunCase{"<wave>hi", "[<wave>hi]", "<wave>hi"},
                      RunCase{"</b>stray", "[</b>stray]", "</b>stray"},
                      RunCase{"<color=nope>x</color>", "[<color=nope>x</color>]", "<color=nope>x</color>"},
                      RunCase{"<size=-3>x", "[<size=-3>x]", "<size=-3>x"},
                      RunCase{"open <", "[open <]", "open <"}));

}  // namespace
