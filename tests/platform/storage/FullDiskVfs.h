#pragma once
// An SQLite VFS for tests that behaves like a disk with no space left, on demand: while Full() is
// set, every write to a file fails with SQLITE_FULL, and so does making room for the -shm (as on a
// real full disk, where the -shm cannot grow). Everything else is the default VFS.
//
// Files opened through it keep the default VFS's own file object; only its method table is swapped
// for a copy with the failing calls, so the real code runs for everything else.
#include <sqlite3.h>

#include <map>

namespace platform::testing {

class FullDiskVfs {
public:
    static constexpr const char* NAME = "dollclub-full-disk";

    // Registers the VFS (once) and returns the switch.
    static bool& Full() {
        static bool registered = Register();
        (void)registered;
        return FullFlag();
    }

private:
    static bool& FullFlag() {
        static bool full = false;
        return full;
    }
    static sqlite3_vfs* Default() {
        static sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
        return base;
    }
    // One patched copy per method table of the default VFS.
    static const sqlite3_io_methods* Patched(const sqlite3_io_methods* original) {
        static std::map<const sqlite3_io_methods*, sqlite3_io_methods> copies;
        static std::map<const sqlite3_io_methods*, const sqlite3_io_methods*> originals;
        auto found = copies.find(original);
        if (found == copies.end()) {
            sqlite3_io_methods copy = *original;
            copy.xWrite = &Write;
            if (copy.iVersion >= 2 && copy.xShmMap != nullptr) copy.xShmMap = &ShmMap;
            found = copies.emplace(original, copy).first;
            originals.emplace(&found->second, original);
        }
        Originals() = &originals;
        return &found->second;
    }
    static std::map<const sqlite3_io_methods*, const sqlite3_io_methods*>*& Originals() {
        static std::map<const sqlite3_io_methods*, const sqlite3_io_methods*>* map = nullptr;
        return map;
    }
    static const sqlite3_io_methods* OriginalOf(sqlite3_file* file) {
        return Originals()->at(file->pMethods);
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (FullFlag()) return SQLITE_FULL;
        return OriginalOf(file)->xWrite(file, data, amount, offset);
    }
    static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
        if (FullFlag()) return SQLITE_FULL;
        return OriginalOf(file)->xShmMap(file, region, size, extend, memory);
    }
    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        const int rc = Default()->xOpen(Default(), name, file, flags, outFlags);
        if (file->pMethods != nullptr) file->pMethods = Patched(file->pMethods);
        return rc;
    }
    static bool Register() {
        static sqlite3_vfs vfs = *Default();
        vfs.zName = NAME;
        vfs.pNext = nullptr;
        vfs.xOpen = &Open;
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }
};

}  // namespace platform::testing
