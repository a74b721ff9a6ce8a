#include "FuzzFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/Headless.h"

namespace {

std::filesystem::path folder;
std::filesystem::path outside;

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

FuzzFolder::FuzzFolder() {
    outside = std::filesystem::current_path();
    if (folder.empty()) {
        std::string name = (std::filesystem::temp_directory_path() / "kelvorra-fuzz-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) FuzzFault("no temporary folder");
        folder = name;
        std::atexit(RemoveFolder);
        headless::UseHeadlessBackend();
    }
    std::filesystem::current_path(folder);
    headless::ClearRecords();
}

FuzzFolder::~FuzzFolder() { std::filesystem::current_path(outside); }

void FuzzFolder::Write(const char* name, const uint8_t* data, size_t size) const {
    const std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) FuzzFault("the input could not be written");
}

void FuzzFolder::Link(const char* name, const char* target) const {
    const std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::filesystem::create_symlink(folder / target, path);
}

void FuzzFault(const char* what) {
    std::fprintf(stderr, "fuzz fault: %s\n", what);
    std::abort();
}
