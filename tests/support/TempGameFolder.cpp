#include "support/TempGameFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

TempGameFolder::TempGameFolder() : previous(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "kelvorra-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
    fs::current_path(path);
}

TempGameFolder::~TempGameFolder() {
    std::error_code ignored;
    fs::current_path(previous, ignored);
    // Read-only files made by a test are removed all the same.
    for (const auto& item : fs::recursive_directory_iterator(path, ignored))
        fs::permissions(item.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
}

void TempGameFolder::Write(const std::string& name, const std::string& bytes) const {
    const fs::path file = path / name;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempGameFolder::Read(const std::string& name) const {
    std::ifstream in(path / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool TempGameFolder::Exists(const std::string& name) const { return fs::exists(path / name); }

void TempGameFolder::CopyIn(const fs::path& from, const std::string& name) const {
    fs::copy(from, path / name, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}
