/*
 * Checks, lists or draws the level files of the content folder, as one word of the command line
 * chooses. RunLevelsCommand reads the words, finds the folder and hands over to Check, List or
 * Render, whose result is the exit status. All three read files through ReadFile, which gives a
 * level or the problems that prevented one. List and Render go over the slots alone, while Check
 * also takes other .json files in the levels folder. Check and Render judge whether a level can be
 * played; List does not.
 */
#include "app/LevelsCommand.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <set>
#include <sstream>

#include "app/LevelMapRenderer.h"
#include "app/PngFile.h"
#include "levels/LevelFileReader.h"
#include "levels/LevelPlayability.h"
#include "levels/LevelSlots.h"
#include "platform/assets/AssetSystem.h"
#include "platform/assets/ContentFolder.h"
#include "platform/storage/RegularFile.h"

namespace app {

namespace {

constexpr int EXIT_OK = 0;
constexpr int EXIT_PROBLEMS = 1;
constexpr int EXIT_USAGE = 2;

const char* USAGE =
    "Usage: dollclub levels check [--content-dir DIR]   check every level file, one line per problem\n"
    "       dollclub levels list [--content-dir DIR]    one line per level slot\n"
    "       dollclub levels render DIR [--content-dir DIR]   a map of each level slot, DIR/levelNN.png\n";

// The file's level, or its problems (a missing or unreadable file is one problem). Read as the game
// reads what it is handed: a FIFO or a device is named for what it is, never waited on.
LevelFileReader::Result ReadFile(const std::filesystem::path& path) {
    LevelFileReader::Result result;
    std::string text, reason;
    switch (platform::RegularFile::Read(path, text, &reason, platform::AssetSystem::MAX_FILE_BYTES)) {
        case platform::RegularFile::Outcome::Read:
            return LevelFileReader::Read(text);
        case platform::RegularFile::Outcome::Missing:
            // The empty first field stands for the file as a whole, as no member of it is to
            // blame.
            result.Problems.push_back({"", "missing"});
            break;
        case platform::RegularFile::Outcome::NotRegular:
        case platform::RegularFile::Outcome::Failed:
            result.Problems.push_back({"", reason});
            break;
    }
    // Level was never set on this path, which is what callers test to tell a failed read.
    return result;
}

// The file's problems, then (for a file that reads) what makes it unplayable.
std::vector<LevelProblem> ProblemsOf(const std::filesystem::path& path) {
    LevelFileReader::Result result = ReadFile(path);
    if (!result.Level) return result.Problems;
    return LevelPlayability::Check(*result.Level);
}

// Every slot's address, then any other level file in the folder (checked too: it is content).
std::vector<std::string> LevelAddresses(const std::filesystem::path& content) {
    std::vector<std::string> addresses;
    for (int slot = 0; slot < LevelSlots::COUNT; ++slot) addresses.push_back(LevelSlots::Address(slot));
    std::vector<std::string> others;
    std::error_code ec;
    // With ec passed, a folder that cannot be opened gives no entries instead of throwing, which
    // leaves the slots' addresses alone in the result.
    for (const auto& entry : std::filesystem::directory_iterator(content / LevelSlots::FOLDER, ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string address = std::string(LevelSlots::FOLDER) + "/" + entry.path().filename().string();
        // The slots' own files turn up in the folder again; without this test their problems would
        // be printed and counted twice.
        if (std::find(addresses.begin(), addresses.end(), address) == addresses.end())
            others.push_back(address);
    }
    // Directory order is unspecified, so sorting keeps the output the same between runs and
    // machines. The slots stay in front, in slot order.
    std::sort(others.begin(), others.end());
    addresses.insert(addresses.end(), others.begin(), others.end());
    return addresses;
}

int Check(const std::filesystem::path& content, std::ostream& out) {
    int problems = 0, files = 0;
    for (const std::string& address : LevelAddresses(content)) {
        // Counts addresses, so a slot without a file is included; its problem is then "missing".
        ++files;
        for (const LevelProblem& problem : ProblemsOf(content / address)) {
            out << problem.Line(address) << "\n";
            ++problems;
        }
    }
    if (problems == 0) {
        out << "levels: " << files << " files checked, no problems\n";
        return EXIT_OK;
    }
    out << "levels: " << files << " files checked, " << problems << " problem" << (problems == 1 ? "" : "s")
        << "\n";
    return EXIT_PROBLEMS;
}

std::string Summary(const LevelData& level) {
    std::ostringstream line;
    // This touches floating-point values only; the element counts are whole numbers and print
    // unchanged.
    line << std::fixed << std::setprecision(1);
    if (!level.Name.empty()) line << "\"" << level.Name << "\": ";
    line << "length " << level.TrackLength() << " m, ground " << level.Ground.size() << ", gate rows "
         << level.GateRowCount() << ", obstacles " << level.Lasers.size() + level.Saws.size() << ", pipes "
         << level.Pipes.size() << ", pools "
         << level.SelectionPools.size() + level.SkinPools.size() + level.WaterFullPools.size() << ", money "
         << level.MoneyCount() << ", bags " << level.CollectibleBags.size() << ", finish doors ";
    if (level.Finish.IsSkillDoorActive)
        line << level.Finish.SkillType.size();
    else
        line << "none";
    return line.str();
}

int List(const std::filesystem::path& content, std::ostream& out) {
    for (int slot = 0; slot < LevelSlots::COUNT; ++slot) {
        const std::string address = LevelSlots::Address(slot);
        const LevelFileReader::Result result = ReadFile(content / address);
        // setw holds for the next value only, here slot + 1: slot 0 is padded to " 1", while slot
        // 9 fills both places with "10".
        out << "slot " << std::setw(2) << slot + 1 << "  " << address << "  ";
        if (result.Level)
            out << Summary(*result.Level) << "\n";
        else
            out << result.Problems.size() << " problem" << (result.Problems.size() == 1 ? "" : "s")
                << " (dollclub levels check)\n";
    }
    // Listing succeeds even when files have problems; the exit status of check is the one that
    // tells.
    return EXIT_OK;
}

// The slot's file name without its folder and extension: "level01".
std::string Stem(const std::string& address) {
    return std::filesystem::path(address).stem().string();
}

int Render(const std::filesystem::path& content, const std::filesystem::path& folder, std::ostream& out,
           std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Goes up for a level that is unreadable, unplayable or not written. One both unplayable and
    // not written adds two, which does no harm as the end only asks whether it is zero.
    int failed = 0;
    for (int slot = 0; slot < LevelSlots::COUNT; ++slot) {
        const std::string address = LevelSlots::Address(slot);
        const LevelFileReader::Result result = ReadFile(content / address);
        if (!result.Level) {
            err << LevelFileReader::Summary(address, result.Problems) << "\n";
            ++failed;
            continue;
        }
        // A level that reads but cannot be played is still drawn: the map is where one sees why.
        const std::vector<LevelProblem> unplayable = LevelPlayability::Check(*result.Level);
        for (const LevelProblem& problem : unplayable) err << problem.Line(address) << "\n";
        if (!unplayable.empty()) ++failed;
        std::string title = "LEVEL " + std::to_string(slot + 1);
        if (!result.Level->Name.empty()) title += " " + result.Level->Name;
        const Image map = LevelMapRenderer(*result.Level).Render(title);
        // PngFile takes the rows from the bottom up, as frames are read.
        std::vector<std::uint8_t> bottomUp(map.Rgba.size());
        const std::size_t row = static_cast<std::size_t>(map.Width) * 4;
        // Row y of the map goes to row Height - 1 - y: with a height of 3, rows 0, 1 and 2 land in
        // 2, 1 and 0. Each is Width × 4 bytes, one byte per RGBA channel.
        for (int y = 0; y < map.Height; ++y)
            std::copy_n(map.Rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                        row,
                        bottomUp.begin() +
                            static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(map.Height - 1 - y)));
        const std::filesystem::path file = folder / (Stem(address) + ".png");
        std::string error;
        if (!PngFile::Write(file.string(), map.Width, map.Height, bottomUp, error)) {
            err << "dollclub levels render: " << error << "\n";
            ++failed;
            continue;
        }
        // Reached only after a successful write, so `out` is a plain list of the files made while
        // complaints go to `err`.
        out << file.string() << "\n";
    }
    return failed == 0 ? EXIT_OK : EXIT_PROBLEMS;
}

}  // namespace

int RunLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string word, contentDir, renderDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // As the last argument, --content-dir has no value: it fails this test and those below,
        // and ends as unexpected. When the option is repeated, the later value replaces the
        // earlier.
        if (args[i] == "--content-dir" && i + 1 < args.size()) {
            contentDir = args[++i];
        } else if (args[i].rfind("--content-dir=", 0) == 0) {
            // rfind from position 0 can match only at the start, which makes it a prefix test:
            // "--content-dir=data" leaves "data".
            contentDir = args[i].substr(std::string("--content-dir=").size());
        } else if (word.empty() && args[i].rfind("--", 0) != 0) {
            // The first argument without a leading "--" is the command word, and only render takes
            // a second: "render maps" sets renderDir to "maps", while "check maps" is refused.
            word = args[i];
        } else if (word == "render" && renderDir.empty() && args[i].rfind("--", 0) != 0) {
            renderDir = args[i];
        } else {
            err << "dollclub levels: unexpected '" << args[i] << "'\n" << USAGE;
            return EXIT_USAGE;
        }
    }
    if (word == "help") {
        out << USAGE;
        return EXIT_OK;
    }
    // The words are judged before the content folder is looked for, so a misuse gives EXIT_USAGE
    // even where no folder can be found.
    if (word != "check" && word != "list" && word != "render") {
        err << (word.empty() ? std::string("dollclub levels: check, list or render?\n")
                             : "dollclub levels: unknown word '" + word + "'\n")
            << USAGE;
        return EXIT_USAGE;
    }
    if (word == "render" && renderDir.empty()) {
        err << "dollclub levels render: which folder?\n" << USAGE;
        return EXIT_USAGE;
    }
    std::string error;
    const auto content = platform::ContentFolder::Locate(contentDir, error);
    if (!content) {
        err << "dollclub levels: " << error << "\n";
        return EXIT_PROBLEMS;
    }
    if (word == "render") return Render(*content, renderDir, out, err);
    return word == "check" ? Check(*content, out) : List(*content, out);
}

}  // namespace app
