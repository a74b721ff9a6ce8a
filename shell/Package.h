#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "shell/MemoryMapppedFile.h"

// One member of data.dat as handed out. data points into the mapped archive
// and is valid only while the Package that gave it lives.
struct PackageEntry {
    char name[260];
    uint32_t size;
    const uint8_t* data;
    uint8_t flag;
};

// data.dat: a 32-byte signature that must be the empty string, a member
// count, then per member a 260-byte name, a size, the data and a flag byte.
constexpr size_t PackageHeaderSize = 36;
constexpr size_t PackageNameSize = 260;
constexpr size_t PackageRecordOverhead = 265;

class Package {
public:
    Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;
    virtual ~Package();

    // Maps data.dat and reads its directory; a failure shows its box and
    // leaves the directory empty.
    bool Open();
    bool ReadDirectory(const uint8_t* view, size_t length);
    // Exact, case-sensitive lookup. A missing member shows its box, answers
    // false and leaves entry untouched.
    bool GetEntry(const char* name, PackageEntry& entry) const;

    char signature[32];
    std::map<std::string, PackageEntry> directory;
    MemoryMapppedFile file;
};
