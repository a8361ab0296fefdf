/*
 * Builds one kind of thing at a path in a fresh temporary folder, reads it through
 * RegularFile::Read with a byte limit, and checks the outcome, the start of the reason and the
 * text handed back. The cases sit in a table, so a new one needs a row and no new code. A link to
 * a regular file counts as a file, while folders and FIFOs are refused.
 */
#include "platform/storage/RegularFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "platform/storage/StorageTestSupport.h"

namespace {

using platform::RegularFile;

TEST(RegularFile, OnlyARegularFileWithinTheLimitIsRead) {
    const struct {
        const char* Name;
        std::function<void(const std::filesystem::path&)> Make;
        // The limit is inclusive: {"a":1} is 7 bytes long, so it is read with a limit of 7 and
        // fails with 6.
        std::size_t MaxBytes;
        RegularFile::Outcome Outcome;
        const char* Reason;
    } cases[] = {
        {"a file", [](const auto& p) { platform::testing::WriteFile(p, "{\"a\":1}"); }, 100,
         RegularFile::Outcome::Read, ""},
        {"an empty file", [](const auto& p) { platform::testing::WriteFile(p, ""); }, 100,
         RegularFile::Outcome::Read, ""},
        {"a file at the limit", [](const auto& p) { platform::testing::WriteFile(p, "{\"a\":1}"); }, 7,
         RegularFile::Outcome::Read, ""},
        {"a link to a file",
         [](const auto& p) {
             platform::testing::WriteFile(p.string() + ".target", "{\"a\":1}");
             std::filesystem::create_symlink(p.string() + ".target", p);
         },
         100, RegularFile::Outcome::Read, ""},
        {"nothing", [](const auto&) {}, 100, RegularFile::Outcome::Missing, "does not exist"},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, 100,
         RegularFile::Outcome::NotRegular, "is not a regular file"},
        {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 100,
         RegularFile::Outcome::NotRegular, "is not a regular file"},
        {"a file over the limit", [](const auto& p) { platform::testing::WriteFile(p, "{\"a\":1}"); }, 6,
         RegularFile::Outcome::Failed, "is larger than 6 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::testing::TempFolder folder;
        const std::filesystem::path path = folder / "file.json";
        c.Make(path);
        // Starting from a non-empty string shows that Read replaces old text on success and clears
        // it on every other outcome.
        std::string text = "left over";
        std::string reason;
        EXPECT_EQ(RegularFile::Read(path, text, &reason, c.MaxBytes), c.Outcome);
        // With position 0, rfind can match only at the start, so this is a prefix test. The empty
        // Reason of a successful row matches whatever the string holds.
        EXPECT_EQ(reason.rfind(c.Reason, 0), 0u) << reason;
        if (c.Outcome == RegularFile::Outcome::Read)
            EXPECT_EQ(text, std::string(c.Name) == "an empty file" ? "" : "{\"a\":1}");
        else
            EXPECT_EQ(text, "");
    }
}

}  // namespace
