// The script reader against texts nobody meant to write: the seed scripts in
// tests/fuzz/corpus/script, mutated, and texts made of random script words, all from a fixed seed
// and a fixed number of rounds, so a failure repeats. Run under the sanitizer build it also checks
// that no text reads out of bounds or overflows.
//
// What must hold for every text: the reader answers (no crash); a refused text names a line that
// exists and quotes it; an accepted one keeps every length of time within a day, every joystick
// axis within -1..1, every point finite, and its lines in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "script/Script.h"

using namespace app;

namespace {

// The seed repeats a failure only with the same standard library, because how
// uniform_int_distribution maps the generator's output to a range is left to the implementation.
constexpr unsigned SEED = 0x5c417u;
constexpr int ROUNDS = 50000;

// Reads the regular files directly in the corpus folder, without going into subfolders. A folder
// that does not exist makes directory_iterator throw; an empty one gives an empty list, which
// SeedScriptsAreAllAccepted turns into a failure.
std::vector<std::string> SeedCorpus() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(DOLLCLUB_SCRIPT_CORPUS))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // the same order everywhere, so the same mutations
    std::vector<std::string> texts;
    for (const auto& file : files) {
        // Binary mode keeps "\r\n" and control bytes as stored, so the seeds hold the same bytes
        // on every platform.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

// The lines as the reader counts them.
std::vector<std::string> Lines(const std::string& text) {
    // A final line break opens no further line: "a\n" is one line, "a\n\nb" is three, and an empty
    // text has none. A '\r' before the break stays part of the line, so CheckRefused expects it in
    // the quoted text too.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Builds one text per call to Next. All choices come from one generator in sequence, so the text
// of a round depends on every draw before it: round 700 can be reached only by making the 700
// texts before it, and a new token or an extra Pick changes the texts that follow.
class TextMaker {
public:
    // The corpus must hold at least one text, since Next and Mutate pick an index from its size.
    explicit TextMaker(std::vector<std::string> corpus) : mCorpus(std::move(corpus)) {}

    std::string Next() {
        // A quarter of the texts are script words, a quarter are raw bytes (0 to 199 of them), and
        // the remaining half, draws 2 and 3, are seeds with 1 to 6 edits. Edited seeds stay close
        // to valid scripts and so get further into the reader than noise does.
        switch (Pick(4)) {
            case 0:
                return Words();
            case 1:
                return Bytes(Pick(200));
            default: {
                std::string text = mCorpus[Pick(mCorpus.size())];
                for (std::size_t edits = 1 + Pick(6); edits > 0; --edits) Mutate(text);
                return text;
            }
        }
    }

private:
    // Gives 0 to n - 1, both included. n must be at least 1: with 0 the unsigned n - 1 wraps round
    // to the largest size_t.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(mRandom); }

    template <std::size_t N>
    const char* OneOf(const char* const (&words)[N]) {
        return words[Pick(N)];
    }

    const char* Token() {
        // Besides the script's words, the list holds values just on and just past a limit (86400
        // and 86401), numbers that overflow or underflow a double (1e400, 1e-400), twenty-digit
        // integers too long for 64 bits, odd white space, and a digit that is not ASCII.
        static const char* const tokens[] = {"wait",
                                             "frames",
                                             "press",
                                             "move",
                                             "release",
                                             "tap",
                                             "drag",
                                             "swipe",
                                             "joystick",
                                             "release",
                                             "key",
                                             "keydown",
                                             "keyup",
                                             "text",
                                             "dump",
                                             "screenshot",
                                             "#",
                                             "0",
                                             "-0",
                                             "1",
                                             "-1",
                                             "0.5",
                                             "1e9",
                                             "1e400",
                                             "-1e400",
                                             "1e-400",
                                             "nan",
                                             "inf",
                                             "-inf",
                                             "86400",
                                             "86401",
                                             "5184000",
                                             "5184001",
                                             "2147483647",
                                             "99999999999999999999",
                                             "-99999999999999999999",
                                             "50%",
                                             "%",
                                             "-5%",
                                             "1e38%",
                                             "3.4e38",
                                             "B",
                                             "Escape",
                                             "F12",
                                             "Hyper",
                                             "\t",
                                             " ",
                                             "\r",
                                             "\v",
                                             "\f",
                                             "",
                                             "0x10",
                                             "1,5",
                                             "+1",
                                             ".",
                                             "e",
                                             "١"};
        return OneOf(tokens);
    }

    std::string Words() {
        std::string text;
        // Makes 0 to 11 lines of 0 to 6 words, so empty texts and blank lines come up as well. One
        // line in five ends the Windows way.
        for (std::size_t lines = Pick(12); lines > 0; --lines) {
            for (std::size_t words = Pick(7); words > 0; --words) text += std::string(Token()) + " ";
            text += Pick(5) == 0 ? "\r\n" : "\n";
        }
        return text;
    }

    std::string Bytes(std::size_t count) {
        std::string text;
        // Covers all 256 byte values, so NUL bytes and broken UTF-8 turn up in the middle of a
        // text.
        for (std::size_t i = 0; i < count; ++i) text += static_cast<char>(Pick(256));
        return text;
    }

    void Mutate(std::string& text) {
        // The position may be the end itself: in a text of 10 bytes it is 0 to 10. insert, erase
        // and substr accept that and throw only beyond it; replacing a byte needs one that exists,
        // so case 0 pulls 10 back to 9.
        const std::size_t at = text.empty() ? 0 : Pick(text.size() + 1);
        switch (Pick(6)) {
            case 0:  // flip a byte
                if (!text.empty()) text[std::min(at, text.size() - 1)] = static_cast<char>(Pick(256));
                break;
            case 1:  // insert a script word
                text.insert(at, std::string(" ") + Token() + " ");
                break;
            case 2:  // cut a piece out
                // Removes up to 15 bytes; erase stops at the end of the text when fewer are left.
                text.erase(at, Pick(16));
                break;
            case 3:  // a line break or a NUL where none was
                text.insert(at, 1, Pick(2) ? '\n' : '\0');
                break;
            case 4: {  // repeat a piece
                // The piece, up to 39 bytes, is copied out first and then inserted in front of
                // itself, so it stands twice in a row.
                const std::string piece = text.substr(at, Pick(40));
                text.insert(at, piece);
                break;
            }
            default:  // splice in part of another seed
                // Takes the other seed from a random offset to its end. The + 1 lets the offset be
                // the end, which adds nothing, and keeps Pick valid for an empty seed.
                const std::string& other = mCorpus[Pick(mCorpus.size())];
                text.insert(at, other.substr(Pick(other.size() + 1)));
                break;
        }
    }

    std::vector<std::string> mCorpus;
    std::mt19937 mRandom{SEED};
};

// Line numbers must rise strictly from 1, so a line gives at most one command. A failed ASSERT
// leaves only this function; the calling test has to ask HasFatalFailure to stop.
void CheckAccepted(const Script& script, std::size_t lineCount) {
    int lastLine = 0;
    for (const ScriptCommand& c : script.Commands()) {
        ASSERT_GT(c.Line, lastLine);
        ASSERT_LE(static_cast<std::size_t>(c.Line), lineCount);
        lastLine = c.Line;
        ASSERT_GE(c.Frames, 0);
        ASSERT_LE(c.Frames, Script::MAX_FRAMES);
        ASSERT_TRUE(std::isfinite(c.From.x) && std::isfinite(c.From.y) && std::isfinite(c.To.x) &&
                    std::isfinite(c.To.y));
        // Written as "at most 1" so that NaN fails too: every ordered comparison with NaN is
        // false.
        ASSERT_TRUE(std::fabs(c.Axes.x) <= 1.0f && std::fabs(c.Axes.y) <= 1.0f);
    }
}

// The range checks come first because the line number is then used as an index. They also mean
// that a text without lines can't be refused, as there would be no line to name.
void CheckRefused(const ScriptError& error, const std::vector<std::string>& lines) {
    ASSERT_GE(error.Line, 1) << error.Message;
    ASSERT_LE(static_cast<std::size_t>(error.Line), lines.size()) << error.Message;
    const std::string& line = lines[static_cast<std::size_t>(error.Line) - 1];
    // This also keeps the subtraction below from wrapping: with a message of 30 bytes and a line
    // of 4, the tail compared starts at byte 26.
    ASSERT_GT(error.Message.size(), line.size()) << "a reason, not only the line";
    ASSERT_EQ(error.Message.substr(error.Message.size() - line.size()), line)
        << "the message quotes its line";
}

TEST(ScriptFuzzTest, SeedScriptsAreAllAccepted) {
    const auto corpus = SeedCorpus();
    // Without this check an empty folder would pass, as the loop below would have nothing to try.
    ASSERT_FALSE(corpus.empty()) << "no seed scripts in " << DOLLCLUB_SCRIPT_CORPUS;
    for (const std::string& text : corpus) {
        ScriptError error;
        EXPECT_TRUE(Script::Parse(text, error)) << "line " << error.Line << ": " << error.Message;
    }
}

TEST(ScriptFuzzTest, AnyTextIsReadOrRefusedWithTheLineItFailsOn) {
    TextMaker maker(SeedCorpus());
    int accepted = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        const std::string text = maker.Next();
        SCOPED_TRACE("round " + std::to_string(round));
        ScriptError error;
        const auto script = Script::Parse(text, error);
        const auto lines = Lines(text);
        if (script) {
            ++accepted;
            CheckAccepted(*script, lines.size());
        } else {
            CheckRefused(error, lines);
        }
        // Stops at the first bad text. PrintToString escapes unprintable bytes, so the text can be
        // copied out of the test log.
        if (HasFatalFailure()) {
            ADD_FAILURE() << "the text was: " << ::testing::PrintToString(text);
            return;
        }
    }
    // Both ways are taken, so neither check above is idle.
    EXPECT_GT(accepted, ROUNDS / 20);
    // With 50000 rounds the accepted count must lie strictly between 2500 and 47500. A change to
    // TextMaker that makes nearly every text valid, or nearly none, fails here.
    EXPECT_LT(accepted, ROUNDS - ROUNDS / 20);
}

}  // namespace
