/*
 * Runs one prefs command against a store: args[0] picks the command, results go to out, complaints
 * to err, and the return value is the exit code. Commands other than help check their argument
 * count first. Those that change something then ask SaveProblem before touching the store, change
 * the values in memory and end with FlushOrFail, so their exit code tells whether the change was
 * saved.
 */
#include "platform/storage/PrefsCommand.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace platform {
namespace {

constexpr int EXIT_DONE = 0;
// A missing key or a failed save gives this code, a malformed command line the next one, so a
// calling script can tell them apart.
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_MISUSE = 2;

constexpr const char* USAGE =
    "usage: prefs list\n"
    "       prefs get KEY\n"
    "       prefs set KEY VALUE         (an integer if VALUE is one, else a string)\n"
    "       prefs set-int KEY VALUE\n"
    "       prefs set-string KEY VALUE\n"
    "       prefs delete KEY\n";

// OutOfRange is separate from NotInteger so that a number too big for an int can be refused
// instead of being taken for text.
enum class IntParse { Ok, NotInteger, OutOfRange };

// Entirely an optionally signed run of decimal digits: no spaces, no "+", no "0x".
IntParse ParseInt(std::string_view text, int& value) {
    if (text.empty()) return IntParse::NotInteger;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 but leaves ptr
    // short of the end and is no integer. On overflow ptr still moves past all the digits, so
    // "99999999999" passes this test and is caught by the next one.
    if (ptr != end || ec == std::errc::invalid_argument) return IntParse::NotInteger;
    if (ec == std::errc::result_out_of_range) return IntParse::OutOfRange;
    return IntParse::Ok;
}

int Misuse(std::ostream& err, const std::string& message) {
    err << "prefs: " << message << "\n" << USAGE;
    return EXIT_MISUSE;
}

void PrintValue(std::ostream& out, const PreferenceValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        out << *number;
    } else {
        out << std::get<std::string>(value);
    }
}

int FlushOrFail(PreferenceStore& store, std::ostream& err) {
    if (store.Flush()) return EXIT_DONE;
    // This can be empty although the flush failed, as with a memory store told to fail; the
    // message then points to the log line instead.
    const std::optional<std::string> problem = store.SaveProblem();
    err << "prefs: could not save the change (" << problem.value_or("see the log line above") << ")\n";
    return EXIT_FAILED;
}

// A store that is open read-only is refused before anything is changed, even in memory: the tool must
// never print a change as done that no file holds.
std::optional<int> RefuseWhenUnsaved(const PreferenceStore& store, std::ostream& err) {
    const std::optional<std::string> problem = store.SaveProblem();
    if (!problem) return std::nullopt;
    err << "prefs: could not save the change: " << *problem << "; the saved game was not changed\n";
    return EXIT_FAILED;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, PreferenceStore& store, std::ostream& out,
                    std::ostream& err) {
    if (args.empty()) return Misuse(err, "no command given");
    const std::string& command = args[0];
    const std::size_t words = args.size() - 1;
    // Gives the exit code to leave with, or nothing when the count is right. The command word
    // itself is not counted.
    auto expect = [&](std::size_t count, const char* shape) -> std::optional<int> {
        if (words == count) return std::nullopt;
        return Misuse(err, "\"" + command + "\" takes " + shape);
    };

    if (command == "help" || command == "--help" || command == "-h") {
        out << USAGE;
        return EXIT_DONE;
    }
    if (command == "list") {
        if (auto bad = expect(0, "no arguments")) return *bad;
        for (const std::string& key : store.Keys()) {
            // Find cannot return null here: the key comes from Keys and the loop does not change
            // the store.
            const PreferenceValue& value = *store.Find(key);
            out << key << '\t' << PreferenceKindName(KindOf(value)) << '\t';
            PrintValue(out, value);
            out << '\n';
        }
        return EXIT_DONE;
    }
    if (command == "get") {
        if (auto bad = expect(1, "one argument: KEY")) return *bad;
        const PreferenceValue* value = store.Find(args[1]);
        if (value == nullptr) {
            err << "prefs: no key \"" << args[1] << "\"\n";
            return EXIT_FAILED;
        }
        PrintValue(out, *value);
        out << '\n';
        return EXIT_DONE;
    }
    if (command == "set" || command == "set-int" || command == "set-string") {
        if (auto bad = expect(2, "two arguments: KEY VALUE")) return *bad;
        if (auto refused = RefuseWhenUnsaved(store, err)) return *refused;
        const std::string& key = args[1];
        const std::string& text = args[2];
        int number = 0;
        // set-string skips the parse, so "42" stays text, while plain set stores it as an integer.
        const IntParse parsed = command == "set-string" ? IntParse::NotInteger : ParseInt(text, number);
        // Applies to plain set too: "set KEY 3000000000" is refused rather than stored as a
        // string.
        if (parsed == IntParse::OutOfRange) {
            return Misuse(
                err, "\"" + text + "\" does not fit in a 32-bit integer; use set-string to store it as text");
        }
        if (command == "set-int" && parsed != IntParse::Ok) {
            return Misuse(err, "\"" + text + "\" is not a decimal integer");
        }
        if (parsed == IntParse::Ok) {
            store.SetInt(key, number);
            out << key << '\t' << "int" << '\t' << number << '\n';
        } else {
            store.SetString(key, text);
            out << key << '\t' << "string" << '\t' << text << '\n';
        }
        return FlushOrFail(store, err);
    }
    if (command == "delete") {
        if (auto bad = expect(1, "one argument: KEY")) return *bad;
        // Checked here because DeleteKey silently ignores an absent key, and the command would
        // then report a deletion that never happened.
        if (!store.HasKey(args[1])) {
            err << "prefs: no key \"" << args[1] << "\"\n";
            return EXIT_FAILED;
        }
        if (auto refused = RefuseWhenUnsaved(store, err)) return *refused;
        store.DeleteKey(args[1]);
        out << "deleted " << args[1] << '\n';
        return FlushOrFail(store, err);
    }
    return Misuse(err, "unknown command \"" + command + "\"");
}

}  // namespace platform
