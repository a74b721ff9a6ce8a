#pragma once

#include <cstddef>
#include <cstdint>

// data.dat of the working directory, mapped read-only for as long as the
// object lives.
class MemoryMapppedFile {
public:
    MemoryMapppedFile() = default;
    MemoryMapppedFile(const MemoryMapppedFile&) = delete;
    MemoryMapppedFile& operator=(const MemoryMapppedFile&) = delete;
    virtual ~MemoryMapppedFile();

    bool Open();
    void Close();

    int file = -1;
    const uint8_t* view = nullptr;
    size_t size = 0;
};
