// Writes data.dat from a folder, or lists an archive's members.
//
//   pack <folder> <archive>   every file below folder becomes a member named
//                             by its path relative to folder, with '/'
//   pack --list <archive>     one line per member: name, size, flag
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t HeaderSize = 36;
constexpr size_t NameSize = 260;

void PutUint32(std::ofstream& out, uint32_t value) {
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                           static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

uint32_t GetUint32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

int Pack(const fs::path& folder, const fs::path& archive) {
    std::vector<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file()) names.push_back(fs::relative(item.path(), folder).generic_string());
    std::sort(names.begin(), names.end());

    const fs::path temp = archive.string() + ".tmp";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "pack: cannot write " << temp << "\n";
        return 1;
    }
    const char signature[32] = {};
    out.write(signature, sizeof signature);
    PutUint32(out, static_cast<uint32_t>(names.size()));
    for (const std::string& name : names) {
        if (name.size() >= NameSize) {
            std::cerr << "pack: name too long: " << name << "\n";
            return 1;
        }
        std::ifstream in(folder / name, std::ios::binary);
        const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        char field[NameSize] = {};
        std::memcpy(field, name.data(), name.size());
        out.write(field, sizeof field);
        PutUint32(out, static_cast<uint32_t>(data.size()));
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.put(0);
    }
    out.close();
    if (!out) {
        std::cerr << "pack: write failed: " << temp << "\n";
        return 1;
    }
    fs::rename(temp, archive);
    return 0;
}

int List(const fs::path& archive) {
    std::ifstream in(archive, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < HeaderSize || bytes[0] != 0) {
        std::cerr << "pack: not an archive: " << archive << "\n";
        return 1;
    }
    const uint32_t count = GetUint32(bytes, 32);
    size_t at = HeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        if (bytes.size() - at < NameSize + 5) {
            std::cerr << "pack: record " << i << " runs past the end\n";
            return 1;
        }
        const char* name = reinterpret_cast<const char*>(&bytes[at]);
        const size_t nameLength = strnlen(name, NameSize);
        const uint32_t size = GetUint32(bytes, at + NameSize);
        if (nameLength == NameSize || bytes.size() - at - NameSize - 5 < size) {
            std::cerr << "pack: record " << i << " is damaged\n";
            return 1;
        }
        std::cout << std::string(name, nameLength) << ' ' << size << ' '
                  << int{bytes[at + NameSize + 4 + size]} << '\n';
        at += NameSize + 5 + size;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--list") == 0) return List(argv[2]);
    if (argc == 3) return Pack(argv[1], argv[2]);
    std::cerr << "usage: pack <folder> <archive> | pack --list <archive>\n";
    return 2;
}
