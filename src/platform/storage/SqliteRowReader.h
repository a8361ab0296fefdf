#pragma once
// Reading the rows of a preference file without ever writing to it: the value of one row as the
// store holds it, a private copy of a file to read from, and the row-by-row salvage of a damaged one.
//
// Used by SqlitePreferenceStore when it opens a file. Everything here only reads the file it is given
// (a copy is made in the system's temporary folder and removed again). Main thread; no state.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteRowReader {
public:
    // The value of a row. A 32-bit INTEGER and TEXT are the store's own kinds; a BLOB whose bytes are
    // valid UTF-8 is read as that text (another tool may have written a record that way). Anything
    // else cannot be a preference: Aside then holds it as text to keep (a REAL or a wider integer in
    // decimal, other bytes as lowercase hex) and Kind names what it was, for the log.
    struct Value {
        std::optional<PreferenceValue> Stored;
        std::optional<std::string> Aside;  // unset for a NULL, which holds nothing to keep
        std::string Kind;
    };
    static Value Read(sqlite3_stmt* stmt, int column);
    // The same from the parts of a value: its SQLite type (SQLITE_INTEGER, ...) and content.
    static Value Of(int type, std::int64_t integer, double real, std::string bytes);

    struct Row {
        std::string Key;
        Value Content;
    };

    // What could be read from a damaged file, row by row.
    struct Salvage {
        std::vector<Row> Rows;
        std::vector<std::string> LostKeys;  // keys found whose value could not be read
        int SkippedCells = 0;               // rows whose key is no key the game writes: garbage
        bool UnreadablePart = false;        // a stretch of the table could not be read at all
        bool TableReadable = false;         // false: not even the table could be found
    };
    // Reads every row that can still be read: the keys in order from the front until a damaged page
    // stops the scan, then from the back; then each value on its own, skipping those that fail.
    static Salvage SalvageRows(sqlite3* db);

    // A private copy of a store file and its -wal/-journal, for reading what the file holds without
    // touching it or its side files. Removed (folder and all) when destroyed.
    class Copy {
    public:
        ~Copy();
        Copy(const Copy&) = delete;
        Copy& operator=(const Copy&) = delete;
        const std::filesystem::path& File() const { return mFile; }
        // A read-write connection to the copy (the copy is ours; the original is never opened by it).
        // nullptr when it cannot be opened. Owned by the Copy.
        sqlite3* Open();

    private:
        friend class SqliteRowReader;
        Copy() = default;
        std::filesystem::path mFolder;
        std::filesystem::path mFile;
        sqlite3* mDb = nullptr;
    };
    // Copies `file`. With repairHeader, the copy's header fields that SQLite refuses outright (the
    // schema format, the read/write versions, the fixed payload fractions, the text encoding, the
    // magic string of a file that carries our application id) are set back to values SQLite reads,
    // so that the rows behind a damaged header can still be reached. Nothing on failure (error says why).
    static std::unique_ptr<Copy> MakeCopy(const std::filesystem::path& file, bool repairHeader,
                                          std::string& error);

    // A key as the game writes them: non-empty UTF-8 without control characters. A damaged page can
    // make SQLite itself return cells of random bytes; their "keys" fail this.
    static bool IsPlausibleKey(const std::string& key);

    // True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
    static bool IsUtf8(const std::string& bytes);
};

}  // namespace platform
