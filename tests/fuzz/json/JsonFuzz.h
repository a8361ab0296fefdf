#pragma once
// Inputs for the bounded fuzz tests of the game's JSON readers: the small seed corpora kept beside
// these tests, and a mutator that turns them into random, broken and hostile texts.
//
// Every run is the same run: a fixed seed and a fixed number of inputs (no time limit), so a failure
// found once is found again; a failing input is printed (shortened) by the test that got it.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/BoundedJson.h"

namespace fuzz {

// The texts of tests/fuzz/corpus/<reader>/*.json, in file-name order.
inline std::vector<std::string> Corpus(const std::string& reader) {
    const std::filesystem::path folder = std::filesystem::path(DOLLCLUB_FUZZ_CORPUS) / reader;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> texts;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

// The start of an input, for a failure message.
inline std::string Shown(std::string_view input) {
    constexpr std::size_t SHOWN = 160;
    std::string shown(input.substr(0, SHOWN));
    if (input.size() > SHOWN) shown += "... (" + std::to_string(input.size()) + " bytes)";
    return shown;
}

class JsonMutator {
public:
    // seeds: texts to start from; words: member names and values worth trying in this reader.
    JsonMutator(std::uint64_t seed, std::vector<std::string> seeds, std::vector<std::string> words)
        : mRandom(seed), mSeeds(std::move(seeds)), mWords(std::move(words)) {
        for (const char* token : {"{",
                                  "}",
                                  "[",
                                  "]",
                                  "\"",
                                  ":",
                                  ",",
                                  "null",
                                  "true",
                                  "false",
                                  "-",
                                  "0",
                                  "-0.0",
                                  "12.75",
                                  "1e400",
                                  "1e12",
                                  "-2147483649",
                                  "2147483648",
                                  "18446744073709551616",
                                  "\"\\u0000\"",
                                  "\"\\ud800\"",
                                  "\xff",
                                  "\"\"",
                                  "{}",
                                  "[]"})
            mWords.emplace_back(token);
    }

    // The next input: a seed (or a random value) after one to four mutations.
    std::string Next() {
        std::string text = Below(12) == 0 ? Dump(RandomValue(0)) : mSeeds[Below(mSeeds.size())];
        // Half the inputs stay valid JSON (only values and members change), so the readers' own rules
        // are reached and not just the parser's.
        const bool structural = Below(2) == 0;
        const std::size_t rounds = 1 + Below(4);
        for (std::size_t i = 0; i < rounds; ++i) structural ? MutateStructure(text) : Mutate(text);
        return text;
    }

    std::uint64_t Below(std::uint64_t n) { return n == 0 ? 0 : mRandom() % n; }

private:
    using Json = nlohmann::ordered_json;
    static constexpr const char* DEEP_MARK = "@@deep@@";

    void Mutate(std::string& text) {
        switch (Below(9)) {
            case 0:  // one byte changed
                if (!text.empty()) text[Below(text.size())] = static_cast<char>(Below(256));
                break;
            case 1:  // a token or member name dropped in anywhere
                text.insert(Below(text.size() + 1), mWords[Below(mWords.size())]);
                break;
            case 2:  // a piece cut out
                if (!text.empty()) {
                    const std::size_t at = Below(text.size());
                    text.erase(at, 1 + Below(16));
                }
                break;
            case 3:  // a piece repeated
                if (!text.empty()) {
                    const std::size_t at = Below(text.size());
                    const std::string piece = text.substr(at, 1 + Below(32));
                    text.insert(at, piece);
                }
                break;
            case 4:  // the start of this text, the end of another
            {
                const std::string& other = mSeeds[Below(mSeeds.size())];
                text = text.substr(0, Below(text.size() + 1)) + other.substr(Below(other.size() + 1));
                break;
            }
            default:  // a value somewhere inside replaced, a member added or removed
                MutateStructure(text);
                break;
        }
    }

    void MutateStructure(std::string& text) {
        Json json;
        if (!platform::ParseJsonBounded(text, json)) return;
        Json* node = &json;
        // Walk down a random path; stop at a leaf or when the coin says so. The top is replaced only
        // now and then: a record that is not an object says little more the second time.
        bool top = true;
        while ((node->is_object() || node->is_array()) && !node->empty() &&
               (top ? Below(10) != 0 : Below(3) != 0)) {
            top = false;
            const std::size_t index = Below(node->size());
            node = node->is_array() ? &(*node)[index]
                                    : &std::next(node->begin(), static_cast<long>(index)).value();
        }
        const std::uint64_t kind = Below(40);
        if (kind < 24) {
            *node = RandomValue(0);
        } else if (kind < 36 && node->is_object()) {
            if (Below(2) == 0 && !node->empty())
                node->erase(std::next(node->begin(), static_cast<long>(Below(node->size()))));
            else
                (*node)[mWords[Below(mWords.size())]] = RandomValue(1);
        } else if (kind < 39) {
            *node = Nested(55 + static_cast<int>(Below(15)));  // about the depth limit
        } else {
            *node = DEEP_MARK;  // far beyond it: spliced in as text below
        }
        text = Dump(json);
        const std::string mark = std::string("\"") + DEEP_MARK + "\"";
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) {
            const std::size_t depth = 60000 + Below(40000);
            text.replace(at, mark.size(), std::string(depth, '[') + std::string(depth, ']'));
        }
    }

    static std::string Dump(const Json& json) {
        return json.dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    static Json Nested(int depth) {
        Json value = Json::array();
        for (int i = 1; i < depth; ++i) value = Json::array({std::move(value)});
        return value;
    }

    Json RandomValue(int depth) {
        switch (Below(depth > 3 ? 7 : 9)) {
            case 0:
                return nullptr;
            case 1:
                return Below(2) == 0;
            case 2: {
                static const long long integers[] = {0,
                                                     1,
                                                     -1,
                                                     7,
                                                     100,
                                                     2147483647,
                                                     -2147483648LL,
                                                     2147483648LL,
                                                     -2147483649LL,
                                                     9223372036854775807LL};
                return integers[Below(std::size(integers))];
            }
            case 3:
                return std::uint64_t{18446744073709551615ULL};
            case 4: {
                static const double numbers[] = {0.5,   -2.5, 12.75, 1e12,        -1e12,
                                                 1e300, -0.0, 3.0,   4294967296.5};
                return numbers[Below(std::size(numbers))];
            }
            case 5: {
                static const char* strings[] = {"", "abc123", "1,2,3", "2,3,5,3,2", "x", "1, 2", "\xc3\xa9"};
                return std::string(strings[Below(std::size(strings))]);
            }
            case 6:
                return mWords[Below(mWords.size())];
            case 7: {
                Json array = Json::array();
                for (std::uint64_t i = Below(4); i > 0; --i) array.push_back(RandomValue(depth + 1));
                return array;
            }
            default: {
                Json object = Json::object();
                for (std::uint64_t i = Below(4); i > 0; --i)
                    object[mWords[Below(mWords.size())]] = RandomValue(depth + 1);
                return object;
            }
        }
    }

    std::mt19937_64 mRandom;
    std::vector<std::string> mSeeds;
    std::vector<std::string> mWords;
};

}  // namespace fuzz
