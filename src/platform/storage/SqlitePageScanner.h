#pragma once
// The last resort of the salvage of a damaged preference file: reads the file's pages directly,
// without SQLite, and finds the rows on every leaf page of the table, whether or not the damaged
// tree above still leads to them. Pages written after the last checkpoint are taken from the -wal
// (only frames of whole, checksummed commits).
//
// A row is a cell of an index page (leaf or interior) whose record has two columns, a text key and
// an integer or text value: the shape of the store's WITHOUT ROWID table (key, value). Values spilled onto
// overflow pages are followed along their chain; a chain that breaks loses that row. The pages are only read.
// (SQLite as built here clears deleted content, so a freed page holds no old rows to bring back.)
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/SqliteRowReader.h"

namespace platform {

class SqlitePageScanner {
public:
    // Every row found on the leaf pages of `file` (and its "-wal"), in page order. A key found on
    // more than one page is taken once, from the first.
    static std::vector<SqliteRowReader::Row> ScanLeafRows(const std::filesystem::path& file);
};

}  // namespace platform
