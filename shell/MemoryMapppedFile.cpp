#include "shell/MemoryMapppedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Nothing is ever written to the archive, so a read-only data.dat loads and
// no stray write can reach the file.
bool MemoryMapppedFile::Open() {
    Close();
    file = open("data.dat", O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        file = -1;
        return false;
    }
    struct stat info;
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        Close();
        return false;
    }
    void* mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, file, 0);
    if (mapped == MAP_FAILED) {
        Close();
        return false;
    }
    view = static_cast<const uint8_t*>(mapped);
    size = static_cast<size_t>(info.st_size);
    return true;
}

void MemoryMapppedFile::Close() {
    if (view != nullptr) {
        munmap(const_cast<uint8_t*>(view), size);
        view = nullptr;
    }
    if (file >= 0) {
        close(file);
        file = -1;
    }
    size = 0;
}

MemoryMapppedFile::~MemoryMapppedFile() { Close(); }
