// The game folder of the file-reading fuzz targets: a temporary folder, made
// on the first input and removed at exit, that is the working directory
// while an input runs (and only then, so that the fuzzer's own relative
// paths keep working). The headless backend is in use.
#pragma once

#include <cstddef>
#include <cstdint>

class FuzzFolder {
public:
    FuzzFolder();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    // Writes the input as the named file of the folder (folders made as needed).
    void Write(const char* name, const uint8_t* data, size_t size) const;
    // Makes `name` a link to `target`, so one write feeds every file name.
    void Link(const char* name, const char* target) const;
};

// Stops the run with a message: a reader broke a rule of its own.
[[noreturn]] void FuzzFault(const char* what);
