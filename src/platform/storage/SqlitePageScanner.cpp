// Reading a damaged preference file page by page.
//   Bytes .............. big-endian numbers and SQLite varints, bounds-checked
//   Pages .............. the main file with the committed frames of the -wal laid over it
//   Cells .............. index-leaf cells, their overflow chains and their two-column records
#include "platform/storage/SqlitePageScanner.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <system_error>

namespace platform {
namespace {

// ---- Bytes ---------------------------------------------------------------------------------------

std::uint32_t Be32(const std::string& bytes, std::size_t at) {
    if (at + 4 > bytes.size()) return 0;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint32_t Be16(const std::string& bytes, std::size_t at) {
    if (at + 2 > bytes.size()) return 0;
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

// An SQLite varint at `at`; advances `at`. Nothing when it runs past `end`.
std::optional<std::uint64_t> Varint(const std::string& bytes, std::size_t& at, std::size_t end) {
    std::uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end || at >= bytes.size()) return std::nullopt;
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        if (i == 8) return (value << 8) | byte;
        value = (value << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0) return value;
    }
    return value;
}

bool ReadWhole(const std::filesystem::path& path, std::string& bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// ---- Pages ---------------------------------------------------------------------------------------

std::size_t PageSizeOf(const std::string& main) {
    const std::uint32_t raw = Be16(main, 16);
    const std::size_t size = raw == 1 ? 65536 : raw;
    const bool valid = size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
    return valid ? size : 4096;  // a damaged header: the size the store always uses
}

// The WAL checksum: pairs of 32-bit words in the byte order the WAL's magic names.
void WalChecksum(const std::string& bytes, std::size_t at, std::size_t count, bool bigEndian,
                 std::uint32_t& s0, std::uint32_t& s1) {
    auto word = [&](std::size_t i) {
        std::uint32_t value = Be32(bytes, i);
        if (!bigEndian) value = __builtin_bswap32(value);
        return value;
    };
    for (std::size_t i = at; i + 8 <= at + count; i += 8) {
        s0 += word(i) + s1;
        s1 += word(i + 4) + s0;
    }
}

// Page number to content, for every page the last whole commit of the -wal holds.
std::map<std::uint32_t, std::string> CommittedWalPages(const std::string& wal, std::size_t pageSize) {
    std::map<std::uint32_t, std::string> committed;
    constexpr std::size_t HEADER = 32, FRAME_HEADER = 24;
    const std::uint32_t magic = Be32(wal, 0);
    if (wal.size() < HEADER || (magic & 0xFFFFFFFE) != 0x377F0682 || Be32(wal, 8) != pageSize)
        return committed;
    const bool bigEndian = (magic & 1) != 0;
    std::uint32_t s0 = 0, s1 = 0;
    WalChecksum(wal, 0, 24, bigEndian, s0, s1);
    if (s0 != Be32(wal, 24) || s1 != Be32(wal, 28)) return committed;
    std::map<std::uint32_t, std::string> pending;
    for (std::size_t at = HEADER; at + FRAME_HEADER + pageSize <= wal.size(); at += FRAME_HEADER + pageSize) {
        if (Be32(wal, at + 8) != Be32(wal, 16) || Be32(wal, at + 12) != Be32(wal, 20)) break;  // salts
        WalChecksum(wal, at, 8, bigEndian, s0, s1);
        WalChecksum(wal, at + FRAME_HEADER, pageSize, bigEndian, s0, s1);
        if (s0 != Be32(wal, at + 16) || s1 != Be32(wal, at + 20)) break;
        pending[Be32(wal, at)] = wal.substr(at + FRAME_HEADER, pageSize);
        if (Be32(wal, at + 4) != 0) {  // a commit frame: everything up to here is whole
            for (auto& [page, content] : pending) committed[page] = std::move(content);
            pending.clear();
        }
    }
    return committed;
}

class Pages {
public:
    Pages(std::string main, std::map<std::uint32_t, std::string> wal, std::size_t pageSize)
        : mMain(std::move(main)), mWal(std::move(wal)), mPageSize(pageSize) {}

    std::size_t PageSize() const { return mPageSize; }
    std::uint32_t Count() const {
        std::uint32_t count = static_cast<std::uint32_t>(mMain.size() / mPageSize);
        if (!mWal.empty() && mWal.rbegin()->first > count) count = mWal.rbegin()->first;
        return count;
    }
    // Page `number` (from 1); empty when there is none.
    std::string Page(std::uint32_t number) const {
        if (auto found = mWal.find(number); found != mWal.end()) return found->second;
        const std::size_t at = static_cast<std::size_t>(number - 1) * mPageSize;
        if (number == 0 || at + mPageSize > mMain.size()) return {};
        return mMain.substr(at, mPageSize);
    }

private:
    std::string mMain;
    std::map<std::uint32_t, std::string> mWal;
    std::size_t mPageSize;
};

// ---- Cells ---------------------------------------------------------------------------------------

// In an index tree every row sits in exactly one cell, on a leaf or on an interior page (where the
// cell starts with the left child's page number).
constexpr unsigned char INDEX_INTERIOR = 0x02;
constexpr unsigned char INDEX_LEAF = 0x0A;

// The whole payload of a cell whose local part starts at `at`, following the overflow chain.
std::optional<std::string> Payload(const Pages& pages, const std::string& page, std::size_t at,
                                   std::uint64_t size, std::size_t usable) {
    const std::size_t maxLocal = (usable - 12) * 64 / 255 - 23;
    const std::size_t minLocal = (usable - 12) * 32 / 255 - 23;
    if (size <= maxLocal) {
        if (at + size > page.size()) return std::nullopt;
        return page.substr(at, size);
    }
    std::size_t local = minLocal + (size - minLocal) % (usable - 4);
    if (local > maxLocal) local = minLocal;
    if (at + local + 4 > page.size()) return std::nullopt;
    std::string payload = page.substr(at, local);
    std::uint32_t next = Be32(page, at + local);
    std::set<std::uint32_t> seen;
    while (payload.size() < size) {
        // A broken, looping or wild chain (a damaged page's "next" is any number).
        if (next == 0 || next > pages.Count() || !seen.insert(next).second) return std::nullopt;
        const std::string overflow = pages.Page(next);
        if (overflow.size() < usable) return std::nullopt;
        const std::size_t take = std::min<std::uint64_t>(usable - 4, size - payload.size());
        payload += overflow.substr(4, take);
        next = Be32(overflow, 0);
    }
    if (next != 0) return std::nullopt;  // the chain goes on past the value: not this value's chain
    return payload;
}

struct Column {
    int Type = SQLITE_NULL;
    std::int64_t Integer = 0;
    double Real = 0;
    std::string Bytes;
};

// The columns of a record, or nothing when it does not parse.
std::optional<std::vector<Column>> Record(const std::string& payload) {
    std::size_t at = 0;
    const auto headerSize = Varint(payload, at, payload.size());
    if (!headerSize || *headerSize > payload.size()) return std::nullopt;
    std::vector<std::uint64_t> types;
    while (at < *headerSize) {
        const auto type = Varint(payload, at, *headerSize);
        if (!type) return std::nullopt;
        types.push_back(*type);
    }
    std::size_t data = *headerSize;
    std::vector<Column> columns;
    for (const std::uint64_t type : types) {
        Column column;
        static constexpr std::size_t INT_SIZES[] = {0, 1, 2, 3, 4, 6, 8};
        if (type == 0) {
            column.Type = SQLITE_NULL;
        } else if (type <= 6 || type == 8 || type == 9) {
            column.Type = SQLITE_INTEGER;
            if (type == 8 || type == 9) {
                column.Integer = type == 9 ? 1 : 0;
            } else {
                const std::size_t size = INT_SIZES[type];
                if (data + size > payload.size()) return std::nullopt;
                std::uint64_t value = static_cast<unsigned char>(payload[data]) & 0x80 ? ~0ull : 0;
                for (std::size_t i = 0; i < size; ++i)
                    value = (value << 8) | static_cast<unsigned char>(payload[data + i]);
                column.Integer = static_cast<std::int64_t>(value);
                data += size;
            }
        } else if (type == 7) {
            if (data + 8 > payload.size()) return std::nullopt;
            std::uint64_t bits = 0;
            for (std::size_t i = 0; i < 8; ++i)
                bits = (bits << 8) | static_cast<unsigned char>(payload[data + i]);
            std::memcpy(&column.Real, &bits, sizeof bits);
            column.Type = SQLITE_FLOAT;
            data += 8;
        } else if (type >= 12) {
            const std::size_t size = static_cast<std::size_t>((type - 12) / 2);
            if (data + size > payload.size()) return std::nullopt;
            column.Type = type % 2 == 0 ? SQLITE_BLOB : SQLITE_TEXT;
            column.Bytes = payload.substr(data, size);
            data += size;
        } else {
            return std::nullopt;  // 10 and 11 are reserved
        }
        columns.push_back(std::move(column));
    }
    if (data != payload.size()) return std::nullopt;  // a real record fills its payload exactly
    return columns;
}

// What the store itself writes: a non-empty UTF-8 key without control characters, and an integer or
// UTF-8 text. A cell found page by page is taken only in that shape; anything else is more likely
// bytes that happen to parse than a row (a value of another kind comes back only through SQLite).
bool LooksLikeAStoreRow(const std::vector<Column>& columns) {
    if (columns.size() != 2 || columns[0].Type != SQLITE_TEXT) return false;
    if (!SqliteRowReader::IsPlausibleKey(columns[0].Bytes)) return false;
    if (columns[1].Type == SQLITE_INTEGER) return true;
    return columns[1].Type == SQLITE_TEXT && SqliteRowReader::IsUtf8(columns[1].Bytes);
}

}  // namespace

std::vector<SqliteRowReader::Row> SqlitePageScanner::ScanLeafRows(const std::filesystem::path& file) {
    std::vector<SqliteRowReader::Row> rows;
    std::string main, wal;
    if (!ReadWhole(file, main)) return rows;
    const std::size_t pageSize = PageSizeOf(main);
    ReadWhole(file.string() + "-wal", wal);
    const Pages pages(std::move(main), CommittedWalPages(wal, pageSize), pageSize);
    const std::string first = pages.Page(1);
    const std::size_t reserved = first.size() > 20 ? static_cast<unsigned char>(first[20]) : 0;
    const std::size_t usable = pageSize - (reserved < pageSize / 2 ? reserved : 0);

    std::set<std::string> keys;
    for (std::uint32_t number = 1; number <= pages.Count(); ++number) {
        const std::string page = pages.Page(number);
        const std::size_t header = number == 1 ? 100 : 0;
        if (page.size() <= header + 12) continue;
        const auto kind = static_cast<unsigned char>(page[header]);
        if (kind != INDEX_LEAF && kind != INDEX_INTERIOR) continue;
        const std::size_t pointers = header + (kind == INDEX_LEAF ? 8 : 12);
        const std::uint32_t cells = Be16(page, header + 3);
        const std::uint32_t contentStart = Be16(page, header + 5);
        // A page whose header does not hold together is no b-tree page, whatever its first byte.
        if (pointers + 2 * cells > contentStart || contentStart > usable) continue;
        for (std::uint32_t cell = 0; cell < cells; ++cell) {
            const std::size_t start = Be16(page, pointers + 2 * cell);
            if (start < contentStart || start >= usable) continue;
            std::size_t at = start + (kind == INDEX_INTERIOR ? 4 : 0);
            const auto size = Varint(page, at, usable);
            if (!size || *size > (1u << 30)) continue;
            const std::optional<std::string> payload = Payload(pages, page, at, *size, usable);
            if (!payload) continue;
            std::optional<std::vector<Column>> columns = Record(*payload);
            if (!columns || !LooksLikeAStoreRow(*columns)) continue;
            std::string key = (*columns)[0].Bytes;
            if (!keys.insert(key).second) continue;
            Column& value = (*columns)[1];
            rows.push_back({std::move(key), SqliteRowReader::Of(value.Type, value.Integer, value.Real,
                                                                std::move(value.Bytes))});
        }
    }
    return rows;
}

}  // namespace platform
