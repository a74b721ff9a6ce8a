#include "shell/Package.h"

#include <cstring>

#include "platform/DxLib.h"

namespace {

// "ファイルオープンに失敗しました。"
constexpr const char* OpenFailedText =
    "\x83t\x83@\x83\x43\x83\x8B\x83I\x81[\x83v\x83\x93\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5"
    "\x82\xBD\x81\x42";
// "フォーマットが違います"
constexpr const char* WrongFormatText =
    "\x83t\x83H\x81[\x83}\x83\x62\x83g\x82\xAA\x88\xE1\x82\xA2\x82\xDC\x82\xB7";
// "パッケージファイル内に指定のファイルがありません"
constexpr const char* MissingMemberText =
    "\x83p\x83\x62\x83P\x81[\x83W\x83t\x83@\x83\x43\x83\x8B\x93\xE0\x82\xC9\x8Ew\x92\xE8\x82\xCC\x83t"
    "\x83@\x83\x43\x83\x8B\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";

uint32_t ReadUint32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

Package::Package() { std::memset(signature, 0, sizeof signature); }

Package::~Package() {
    file.Close();
    directory.clear();
}

bool Package::Open() {
    // Entries of an earlier open point into the view that is replaced now.
    directory.clear();
    if (!file.Open()) {
        MessageBoxA(nullptr, OpenFailedText, "data.dat", MB_ICONWARNING | MB_OK);
        file.Close();
        return false;
    }
    return ReadDirectory(file.view, file.size);
}

bool Package::ReadDirectory(const uint8_t* view, size_t length) {
    // The signature is compared as a string, so only the bytes up to its first
    // NUL count; ours is empty. A file too short for the header is no archive.
    if (length < PackageHeaderSize ||
        std::strncmp(reinterpret_cast<const char*>(view), signature, sizeof signature) != 0) {
        MessageBoxA(nullptr, WrongFormatText, nullptr, MB_ICONWARNING | MB_OK);
        file.Close();
        return false;
    }
    const uint32_t count = ReadUint32(view + 32);
    // A damaged archive keeps the members before the first record that does
    // not fit in the file.
    size_t at = PackageHeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        if (length - at < PackageRecordOverhead) break;
        const uint8_t* record = view + at;
        const size_t nameLength = strnlen(reinterpret_cast<const char*>(record), PackageNameSize);
        if (nameLength == PackageNameSize) break;
        const uint32_t size = ReadUint32(record + PackageNameSize);
        if (length - at - PackageRecordOverhead < size) break;

        PackageEntry entry;
        std::memcpy(entry.name, record, PackageNameSize);
        entry.size = size;
        entry.data = record + PackageNameSize + 4;
        entry.flag = record[PackageNameSize + 4 + size];
        directory.emplace(std::string(entry.name, nameLength), entry);  // the first of a name wins
        at += PackageRecordOverhead + size;
    }
    return true;
}

bool Package::GetEntry(const char* name, PackageEntry& entry) const {
    const auto found = directory.find(name);
    if (found == directory.end()) {
        MessageBoxA(nullptr, MissingMemberText, nullptr, MB_ICONWARNING | MB_OK);
        return false;
    }
    entry = found->second;
    return true;
}
