/*
 * Cuts marked-up text into runs of one style. Parse goes from one '<' to the next, offers each tag
 * body to a StyleStack and appends the text in between with the style the stack has at that point.
 * The stack changes only when it accepts a tag; a refused one goes into the runs as ordinary text.
 * Strip uses the same Parse, so both agree on what is a tag.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/util/FloatChars.h"

namespace platform {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr NamedColor NAMED_COLORS[] = {
    {"white", Color::White()},
    {"black", Color::Black()},
    {"red", Color::Red()},
    {"green", Color::Green()},
    {"blue", Color::Blue()},
    {"yellow", Color::Yellow()},
    {"orange", Color::FromBytes(255, 165, 0)},
    {"grey", Color::FromBytes(128, 128, 128)},
    {"gray", Color::FromBytes(128, 128, 128)},
    {"cyan", Color::FromBytes(0, 255, 255)},
    {"magenta", Color::FromBytes(255, 0, 255)},
    {"purple", Color::FromBytes(160, 32, 240)},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a single quote character from being taken as both ends of a pair.
    // Unmatched quotes stay and make the value fail later.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParseSize(std::string_view value) {
    value = Unquote(value);
    float size = 0.0f;
    const auto [end, error] = FromChars(value.data(), value.data() + value.size(), size);
    // The number must fill the whole value, so "12px" is refused, as are zero, negative and
    // infinite sizes.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(size) || size <= 0.0f)
        return std::nullopt;
    return size;
}

// The open tags, as a stack per kind; the run style is read from their tops.
struct StyleStack {
    // Colours and sizes are kept as stacks because a closing tag must bring back the outer value;
    // bold and italic need only a depth.
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;

    TextRun Style() const {
        TextRun run;
        if (!colors.empty()) run.TextColor = colors.back();
        if (!sizes.empty()) run.Size = sizes.back();
        run.Bold = bold > 0;
        run.Italic = italic > 0;
        return run;
    }

    // Applies a tag body (between < and >); false when it is not a tag we know.
    bool Apply(std::string_view tag) {
        if (tag == "b") return ++bold, true;
        if (tag == "i") return ++italic, true;
        // Refusing a close with nothing open keeps the depth from going below zero. Kinds are not
        // matched against each other, so <b><i></b></i> is accepted.
        if (tag == "/b") return bold > 0 ? (--bold, true) : false;
        if (tag == "/i") return italic > 0 ? (--italic, true) : false;
        if (tag == "/color") return colors.empty() ? false : (colors.pop_back(), true);
        if (tag == "/size") return sizes.empty() ? false : (sizes.pop_back(), true);
        if (tag.starts_with("color=")) {
            const auto color = RichText::ParseColor(tag.substr(6));
            // Checked before the push, so a bad colour opens nothing.
            if (!color) return false;
            colors.push_back(*color);
            return true;
        }
        if (tag.starts_with("size=")) {
            const auto size = ParseSize(tag.substr(5));
            if (!size) return false;
            sizes.push_back(*size);
            return true;
        }
        return false;
    }
};

// Empty text adds no run, so "a<b></b>c" ends up as the single run "ac".
void AppendText(std::vector<TextRun>& runs, const TextRun& style, std::string_view text) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().SameStyle(style)) {
        runs.back().Text.append(text);
        return;
    }
    TextRun run = style;
    run.Text = std::string(text);
    runs.push_back(std::move(run));
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    if (value.front() != '#') {
        // Names are compared exactly, so "Red" is not found.
        for (const auto& named : NAMED_COLORS)
            if (named.name == value) return named.color;
        return std::nullopt;
    }
    const std::string_view hex = value.substr(1);
    std::vector<int> digits;
    for (char c : hex) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        digits.push_back(d);
    }
    // One digit spans the whole range: 8 / 15 equals 0x88 / 255, so #f80 is the same colour as
    // #ff8800.
    if (digits.size() == 3) return Color(digits[0] / 15.0f, digits[1] / 15.0f, digits[2] / 15.0f);
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Joins two digits into one byte: "A0" is 10 × 16 + 0 = 160, about 0.63.
    auto byte = [&](int i) { return (digits[i * 2] * 16 + digits[i * 2 + 1]) / 255.0f; };
    return Color(byte(0), byte(1), byte(2), digits.size() == 8 ? byte(3) : 1.0f);
}

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    std::vector<TextRun> runs;
    StyleStack stack;
    std::size_t i = 0;
    while (i < markup.size()) {
        const std::size_t open = markup.find('<', i);
        if (open == std::string_view::npos) {
            AppendText(runs, stack.Style(), markup.substr(i));
            break;
        }
        AppendText(runs, stack.Style(), markup.substr(i, open - i));
        const std::size_t close = markup.find('>', open + 1);
        // With no '>' left no further tag can be complete, so the rest is text.
        if (close == std::string_view::npos) {
            AppendText(runs, stack.Style(), markup.substr(open));
            break;
        }
        const std::string_view tag = markup.substr(open + 1, close - open - 1);
        if (stack.Apply(tag)) {
            i = close + 1;
        } else {
            // Not a tag: keep the '<' as text and look for the next tag just after it.
            AppendText(runs, stack.Style(), markup.substr(open, 1));
            // Resuming right after the '<' finds a tag hidden in the refused body: in "a<b<i>c"
            // the body "b<i" is refused, then <i> is recognised, giving "a<b" plain and "c"
            // italic.
            i = open + 1;
        }
    }
    return runs;
}

std::string RichText::Strip(std::string_view markup) {
    std::string plain;
    for (const TextRun& run : Parse(markup)) plain += run.Text;
    return plain;
}

}  // namespace platform
