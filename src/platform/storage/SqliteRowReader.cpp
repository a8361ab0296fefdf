// Reading rows of a preference file without writing to it.
//   Values ............. one row's value as the store holds it
//   Salvage ............ row by row through a damaged table, then page by page for what it hides
//   Copies ............. a private copy of the file, its header optionally repaired
#include "platform/storage/SqliteRowReader.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <set>
#include <system_error>

#include "platform/storage/SqlitePageScanner.h"

namespace platform {
namespace {

// Compared with the four header bytes at offset 68 to tell a damaged store of this kind from an
// unrelated file before its magic text is restored.
constexpr std::uint32_t APPLICATION_ID = 0x446F6C6C;  // "Doll", as the store writes it

// Copies the cell with its explicit length, so embedded zero bytes survive. SQLite returns a null
// pointer for an empty blob as well as for NULL, and both become an empty string here.
std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

std::string Hex(const std::string& bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Without the cast, a byte of 0x80 or more could be negative as a char and its shift would
        // give an index outside DIGITS. The byte 0xAF becomes "af".
        const auto byte = static_cast<unsigned char>(c);
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0xf];
    }
    return text;
}

}  // namespace

// ---- Values --------------------------------------------------------------------------------------

bool SqliteRowReader::IsUtf8(const std::string& bytes) {
    // Decodes each sequence to its code point instead of checking bit patterns alone, because
    // overlong forms and surrogates have well-formed bits. For E2 82 AC the lead gives 2, the next
    // byte 130 and the last 8364 (0x20AC), which passes the 0x800 minimum for three bytes. Empty
    // input is valid.
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
        } else {
            // Reached for a stray continuation byte, for C0 and C1, which could start nothing but
            // overlong forms, and for F5 and above, which lie past the last code point.
            return false;
        }
        // A sequence cut off by the end of the input is refused here, before the loop below could
        // read past it.
        if (i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // The smallest point that needs this many bytes. E0 80 80 decodes to 0, below 0x800, so it
        // is refused as overlong; ED A0 80 decodes to 0xD800 and fails as a surrogate.
        const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// Filters out keys that damage has turned into noise: empty ones, ones with control characters and
// ones that are not UTF-8. IsUtf8 accepts control characters, so they need the separate test.
bool SqliteRowReader::IsPlausibleKey(const std::string& key) {
    if (key.empty()) return false;
    for (const char c : key)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return IsUtf8(key);
}

SqliteRowReader::Value SqliteRowReader::Read(sqlite3_stmt* stmt, int column) {
    // The type is taken before any value is fetched, since SQLite may convert a cell when it is
    // asked for another type. For the same reason just the accessor matching the type is called,
    // and the other arguments get neutral defaults.
    const int type = sqlite3_column_type(stmt, column);
    return Of(type, type == SQLITE_INTEGER ? sqlite3_column_int64(stmt, column) : 0,
              type == SQLITE_FLOAT ? sqlite3_column_double(stmt, column) : 0.0,
              type == SQLITE_TEXT || type == SQLITE_BLOB ? ColumnBytes(stmt, column) : std::string());
}

// Sorts a raw cell into a usable preference (Stored) or text to keep aside with a description of
// what it was (Aside and Kind). It needs no statement, so cells obtained in other ways can go
// through the same rules.
SqliteRowReader::Value SqliteRowReader::Of(int type, std::int64_t integer, double real, std::string bytes) {
    Value value;
    switch (type) {
        case SQLITE_INTEGER:
            // Both ends are inclusive: 2147483647 is stored as an int, while 2147483648 goes aside
            // as its decimal text rather than being narrowed to another number.
            if (integer >= std::numeric_limits<int>::min() && integer <= std::numeric_limits<int>::max()) {
                value.Stored = static_cast<int>(integer);
            } else {
                value.Aside = std::to_string(integer);
                value.Kind = "an integer beyond 32 bits";
            }
            break;
        case SQLITE_TEXT:
            value.Stored = std::move(bytes);
            break;
        case SQLITE_BLOB:
            if (IsUtf8(bytes)) {
                value.Stored = std::move(bytes);
            } else {
                value.Aside = Hex(bytes);
                value.Kind = "a BLOB that is not UTF-8 text (kept as hex)";
            }
            break;
        case SQLITE_FLOAT: {
            char text[40];
            // Seventeen significant digits are enough to get the same double back from the text,
            // so 0.1 is kept as "0.10000000000000001". The longest result, with sign and exponent,
            // fits well within the buffer.
            std::snprintf(text, sizeof text, "%.17g", real);
            value.Aside = text;
            value.Kind = "a REAL";
            break;
        }
        default:
            // A NULL has no content to preserve, so just the description is set.
            value.Kind = "NULL";
            break;
    }
    return value;
}

// ---- Salvage -------------------------------------------------------------------------------------

namespace {

// Steps through the keys of one scan, stopping at the first error. Returns false when it stopped early.
bool ScanKeys(sqlite3* db, const char* sql, std::vector<std::string>& keys, bool& prepared) {
    sqlite3_stmt* stmt = nullptr;
    // Reported separately from the return value so the caller can tell a table that cannot be
    // queried at all from one whose scan broke off partway.
    prepared = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    if (!prepared) return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) keys.push_back(ColumnBytes(stmt, 0));
    sqlite3_finalize(stmt);
    // SQLITE_DONE is the one clean end. After an error, the keys gathered so far stay in the list
    // for the caller to use.
    return rc == SQLITE_DONE;
}

// The row at `offset` of a scan. The offset is applied before any column is read, so rows in front
// of it, damaged or not, are stepped over without their values being touched.
std::optional<SqliteRowReader::Value> ValueAt(sqlite3* db, const char* sql, std::size_t offset,
                                              const std::string& key) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return std::nullopt;
    sqlite3_bind_int64(stmt, 1, static_cast<sqlite3_int64>(offset));
    std::optional<SqliteRowReader::Value> value;
    // The key is compared again because a damaged tree may not give the same row at this offset as
    // the key scan did; a mismatch counts as no value rather than pairing a key with another row's
    // value.
    if (sqlite3_step(stmt) == SQLITE_ROW && ColumnBytes(stmt, 0) == key)
        value = SqliteRowReader::Read(stmt, 1);
    sqlite3_finalize(stmt);
    return value;
}

// Rows the damaged tree no longer leads to, found page by page. Keys SQLite did reach stay as it read
// them (a value it found damaged stays lost: a page scan cannot tell its bytes are right either).
void TakeOrphans(sqlite3* db, SqliteRowReader::Salvage& salvage) {
    const char* file = sqlite3_db_filename(db, "main");
    // A database with no file behind it has no pages to scan.
    if (file == nullptr || *file == '\0') return;
    std::set<std::string> known(salvage.LostKeys.begin(), salvage.LostKeys.end());
    for (const SqliteRowReader::Row& row : salvage.Rows) known.insert(row.Key);
    bool found = false;
    for (SqliteRowReader::Row& row : SqlitePageScanner::ScanLeafRows(file)) {
        if (known.count(row.Key) != 0) continue;
        salvage.Rows.push_back(std::move(row));
        found = true;
    }
    if (found) salvage.TableReadable = true;
}

}  // namespace

// Collects keys first and fetches values afterwards one at a time, so a damaged value costs its
// own row and not the rows after it. When the forward key scan breaks off, a second scan from the
// other end reaches keys behind the damage, and a page scan then looks for rows neither scan could
// reach.
SqliteRowReader::Salvage SqliteRowReader::SalvageRows(sqlite3* db) {
    Salvage salvage;
    std::vector<std::string> front, back;
    bool prepared = false;
    const bool complete = ScanKeys(db, "SELECT key FROM prefs", front, prepared);
    salvage.TableReadable = prepared;
    if (!prepared) return salvage;
    if (!complete) {
        // Besides informing the caller, this flag turns on the page scan at the end.
        salvage.UnreadablePart = true;
        // Say front holds a, b, c and this scan yields f, e, d, c. The trimming below drops c,
        // since it is not greater than front's last key, and leaves f, e, d. Entries are removed
        // from the end alone, so the index of each remaining key still equals its offset in the
        // descending query.
        ScanKeys(db, "SELECT key FROM prefs ORDER BY key DESC", back, prepared);
        // The back scan may run into keys the front scan already has when only values were damaged.
        while (!back.empty() && !front.empty() && back.back() <= front.back()) back.pop_back();
    }
    auto take = [&](const std::vector<std::string>& keys, const char* sql) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // An implausible key is counted but stays in the list, because removing it would shift
            // the offsets of the keys after it.
            if (!IsPlausibleKey(keys[i])) {
                ++salvage.SkippedCells;
                continue;
            }
            std::optional<Value> value = ValueAt(db, sql, i, keys[i]);
            if (value) {
                salvage.Rows.push_back({keys[i], std::move(*value)});
            } else {
                salvage.LostKeys.push_back(keys[i]);
            }
        }
    };
    // Each query must walk the table in the same order as the scan that filled its list, because
    // the list index is used as the row offset.
    take(front, "SELECT key, value FROM prefs LIMIT 1 OFFSET ?1");
    take(back, "SELECT key, value FROM prefs ORDER BY key DESC LIMIT 1 OFFSET ?1");
    if (salvage.UnreadablePart || !salvage.TableReadable) TakeOrphans(db, salvage);
    return salvage;
}

// ---- Copies --------------------------------------------------------------------------------------

namespace {

// Reads four bytes, most significant first, as SQLite headers store numbers. The caller must make
// sure that at + 4 does not pass the end.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    // Fills from the last byte backwards: writing 4 at offset 44 leaves 00 00 00 04 in bytes 44 to
    // 47.
    for (std::size_t i = 0; i < 4; ++i) bytes[at + 3 - i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// The header fields SQLite refuses a file for, set back to what this store writes.
void RepairHeader(std::string& bytes, bool hasWal) {
    constexpr std::size_t HEADER_SIZE = 100;
    // A file too short for a whole header is left as it is; the check also keeps all the fixed
    // offsets below in range.
    if (bytes.size() < HEADER_SIZE) return;
    // The explicit length keeps the terminating zero byte, which belongs to the 16-byte magic.
    static const std::string MAGIC("SQLite format 3\0", 16);
    // The magic is restored on the strength of the application id alone, so a file of another kind
    // is not made to look like a database.
    if (BigEndian(bytes, 68) == APPLICATION_ID) bytes.replace(0, MAGIC.size(), MAGIC);
    // The write and read format versions, where 2 means a write-ahead log is in use. A damaged
    // value becomes 2 when a log was copied along, so that SQLite also reads the changes held
    // there.
    for (std::size_t at : {18u, 19u}) {
        if (bytes[at] != 1 && bytes[at] != 2) bytes[at] = static_cast<char>(hasWal ? 2 : 1);
    }
    // SQLite accepts no other values for these three payload fractions, so they can be set without
    // looking at what was there.
    bytes[21] = 64;
    bytes[22] = 32;
    bytes[23] = 32;
    const std::uint32_t schemaFormat = BigEndian(bytes, 44);
    if (schemaFormat < 1 || schemaFormat > 4) PutBigEndian(bytes, 44, 4);
    const std::uint32_t encoding = BigEndian(bytes, 56);
    if (encoding < 1 || encoding > 3) PutBigEndian(bytes, 56, 1);
}

bool ReadWhole(const std::filesystem::path& path, std::string& bytes) {
    std::error_code ec;
    // Turns away folders and missing paths before a stream is opened; for MakeCopy's side files,
    // false simply means there is nothing to copy.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so a full disk may show up only here; the result
    // is therefore checked afterwards. A failed open also leaves the stream in a failed state.
    out.close();
    return !out.fail();
}

}  // namespace

SqliteRowReader::Copy::~Copy() {
    // The connection is closed before its folder is deleted. Errors from the deletion are dropped,
    // as a destructor has nobody to report them to.
    if (mDb != nullptr) sqlite3_close_v2(mDb);
    std::error_code ec;
    if (!mFolder.empty()) std::filesystem::remove_all(mFolder, ec);
}

// Opens the copy on first use and returns the same connection afterwards. The Copy keeps
// ownership, so the pointer is valid no longer than the Copy and callers must not close it. SQLite
// reads the file lazily, so a non-null result does not prove that the content is valid.
sqlite3* SqliteRowReader::Copy::Open() {
    if (mDb != nullptr) return mDb;
    if (sqlite3_open_v2(mFile.c_str(), &mDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be released;
        // resetting the pointer lets a later call try again.
        sqlite3_close_v2(mDb);
        mDb = nullptr;
        return nullptr;
    }
    sqlite3_extended_result_codes(mDb, 1);
    return mDb;
}

std::unique_ptr<SqliteRowReader::Copy> SqliteRowReader::MakeCopy(const std::filesystem::path& file,
                                                                 bool repairHeader, std::string& error) {
    // The whole file is held in memory, so header repairs are made to these bytes and the original
    // is never written.
    std::string main;
    if (!ReadWhole(file, main)) {
        error = "the file cannot be read";
        return nullptr;
    }
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "dollclub-prefs-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so it needs a writable, zero-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (ec || mkdtemp(name.data()) == nullptr) {
        error = "no temporary folder for a copy";
        return nullptr;
    }
    // From here on the Copy owns the temporary folder, so the early returns below delete it
    // together with whatever was already written.
    std::unique_ptr<Copy> copy(new Copy());
    copy->mFolder = name.data();
    // The file name is kept and the side files get the same suffixes, because SQLite finds a log
    // or journal by appending the suffix to the database's name.
    copy->mFile = copy->mFolder / file.filename();

    bool hasWal = false;
    for (const char* suffix : {"-wal", "-journal"}) {
        std::string side;
        if (!ReadWhole(file.string() + suffix, side)) continue;
        if (!WriteWhole(copy->mFile.string() + suffix, side)) {
            error = "the copy cannot be written";
            return nullptr;
        }
        // An empty log holds no changes, so it does not count as a reason to mark the header for
        // write-ahead logging.
        if (std::string(suffix) == "-wal" && !side.empty()) hasWal = true;
    }
    // Has to follow the loop, which determines hasWal.
    if (repairHeader) RepairHeader(main, hasWal);
    if (!WriteWhole(copy->mFile, main)) {
        error = "the copy cannot be written";
        return nullptr;
    }
    return copy;
}

}  // namespace platform
