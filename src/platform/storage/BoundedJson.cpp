/*
 * Parses text in two passes. The first builds no values: DepthCheck receives the parser's events,
 * counts open arrays and objects and stops the parser at the first one past the limit. Only text
 * that passes is parsed again into a value tree, whose depth is then known to be bounded. The
 * overloads for ordered and plain JSON share the Parse and Describe templates, so both kinds
 * behave alike.
 */
#include "platform/storage/BoundedJson.h"

#include <cstdio>

namespace platform {
namespace {

// The parser's message quotes the last token it read, which may be a whole string of the text: keep
// the start of the message only, and only printable ASCII of it, so a log line never carries the
// text itself. Its "[json.exception.parse_error.101] " tag says nothing to a reader and goes.
constexpr std::size_t MAX_MESSAGE_BYTES = 140;

std::string ShortMessage(std::string_view message) {
    if (!message.empty() && message.front() == '[') {
        const std::size_t tagEnd = message.find("] ");
        if (tagEnd != std::string_view::npos) message.remove_prefix(tagEnd + 2);
    }
    std::string shown;
    for (char c : message.substr(0, MAX_MESSAGE_BYTES)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (message.size() > MAX_MESSAGE_BYTES) shown += "...";
    return shown;
}

// A first pass that only counts depth, so the real parse never sees a value too deep to build.
class DepthCheck {
public:
    using Json = nlohmann::json;
    explicit DepthCheck(int maxDepth) : mMaxDepth(maxDepth) {}

    // Returning true from a handler tells the parser to go on; false stops it and makes sax_parse
    // return false. Scalars and keys add no depth, so they pass.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
    bool string(Json::string_t&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool key(Json::string_t&) { return true; }
    bool start_object(std::size_t) { return Enter(); }
    bool start_array(std::size_t) { return Enter(); }
    bool end_object() { return Leave(); }
    bool end_array() { return Leave(); }
    // The parser calls this for errors in the text, not when Enter stops it. After a depth stop
    // mError is therefore still empty, and Parse fills it through SetTooDeep.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        mError = "syntax error at byte " + std::to_string(position) + ": " + ShortMessage(ex.what());
        return false;
    }

    const std::string& Error() const { return mError; }
    void SetTooDeep(std::size_t position) {
        mError =
            "nested deeper than " + std::to_string(mMaxDepth) + " levels at byte " + std::to_string(position);
    }
    bool TooDeep() const { return mTooDeep; }

private:
    bool Enter() {
        // With a limit of 64 the 64th nested opening passes; the 65th raises mDepth to 65 and ends
        // the pass.
        if (++mDepth > mMaxDepth) {
            mTooDeep = true;
            return false;
        }
        return true;
    }
    bool Leave() {
        --mDepth;
        return true;
    }

    int mMaxDepth;
    int mDepth = 0;
    bool mTooDeep = false;
    std::string mError;
};

// The byte at which the nesting first passes the limit (for the message only).
std::size_t DepthLimitPosition(std::string_view text, int maxDepth) {
    // The start events carry no position, so the text is scanned again. A plain scan is enough
    // because the parser has already accepted everything up to the limit, which leaves strings as
    // the one place where brackets must not count.
    int depth = 0;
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
            // The index counts from 0: "[[[1]]]" with a limit of 2 returns 2.
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

template <typename Json>
bool Parse(std::string_view text, Json& out, std::string* error, int maxDepth) {
    // Set first so that each failure leaves out discarded. Null would not do as the mark, since
    // "null" is valid JSON.
    out = Json(nlohmann::detail::value_t::discarded);
    DepthCheck check(maxDepth);
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &check);
    if (!ok) {
        if (check.TooDeep()) check.SetTooDeep(DepthLimitPosition(text, maxDepth));
        if (error) *error = check.Error().empty() ? "not valid JSON" : check.Error();
        return false;
    }
    // Without exceptions a failure comes back as a discarded value, which the next test turns into
    // an error.
    out = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
        if (error) *error = "not valid JSON";
        return false;
    }
    return true;
}

std::string Count(std::size_t n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

template <typename Json>
std::string Describe(const Json& value) {
    switch (value.type()) {
        case nlohmann::detail::value_t::null:
            return "null";
        case nlohmann::detail::value_t::boolean:
            return value.template get<bool>() ? "true" : "false";
        case nlohmann::detail::value_t::object:
            return "an object of " + Count(value.size(), "member");
        case nlohmann::detail::value_t::array:
            return "an array of " + Count(value.size(), "element");
        case nlohmann::detail::value_t::string:
            // Gives the length in bytes only, so the content stays out of the log.
            return "a string of " +
                   std::to_string(value.template get_ref<const typename Json::string_t&>().size()) + " bytes";
        // The parser stores negative whole numbers as number_integer and the others as
        // number_unsigned, so each needs its own 64-bit read to keep its full range.
        case nlohmann::detail::value_t::number_integer:
            return "the number " + std::to_string(value.template get<std::int64_t>());
        case nlohmann::detail::value_t::number_unsigned:
            return "the number " + std::to_string(value.template get<std::uint64_t>());
        case nlohmann::detail::value_t::number_float: {
            char buffer[40];
            // Nine significant digits at most: 0.1 prints as "0.1", and 600.0000001 prints as
            // "600".
            std::snprintf(buffer, sizeof buffer, "%.9g", value.template get<double>());
            return std::string("the number ") + buffer;
        }
        case nlohmann::detail::value_t::binary:
            return "binary data";
        case nlohmann::detail::value_t::discarded:
            return "no value";
    }
    return "a value";
}

}  // namespace

bool ParseJsonBounded(std::string_view text, nlohmann::ordered_json& out, std::string* error, int maxDepth) {
    return Parse(text, out, error, maxDepth);
}
bool ParseJsonBounded(std::string_view text, nlohmann::json& out, std::string* error, int maxDepth) {
    return Parse(text, out, error, maxDepth);
}
std::string DescribeJson(const nlohmann::ordered_json& value) {
    return Describe(value);
}
std::string DescribeJson(const nlohmann::json& value) {
    return Describe(value);
}

}  // namespace platform
