// Loose files of the game's data folder, named as the game names them: with
// backslashes and in whatever case the original files happened to have.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/Backend.h"
#include "platform/DxLib.h"
#include "platform/HandleTable.h"

namespace platform {
namespace {

struct OpenFile {
    std::vector<unsigned char> bytes;
    std::size_t position = 0;
};
HandleTable<OpenFile> files;

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool SameIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// The entry of folder that matches name exactly, else one that matches it
// ignoring case, else name itself.
std::string MatchEntry(const std::string& folder, const std::string& name) {
    if (name == "." || name == ".." || Exists(folder + "/" + name)) return name;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return name;
    std::string found = name;
    while (dirent* entry = ::readdir(dir)) {
        if (SameIgnoringCase(name, entry->d_name)) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

void ResetFiles() { files.Clear(); }

}  // namespace platform

using namespace platform;

std::string ResolveGamePath(const char* gamePath) {
    if (!gamePath) return {};
    std::string path(gamePath);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || Exists(path)) return path;
    std::string resolved = path[0] == '/' ? "/" : "";
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!name.empty()) {
            std::string entry = MatchEntry(resolved.empty() ? "." : resolved, name);
            if (resolved.empty())
                resolved = entry;
            else if (resolved == "/")
                resolved += entry;
            else
                resolved += "/" + entry;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return resolved;
}

int FileRead_open(const char* filePath, int) {
    if (!filePath) return 0;
    std::string path = ResolveGamePath(filePath);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    OpenFile file;
    file.bytes.resize(static_cast<std::size_t>(st.st_size));
    in.read(reinterpret_cast<char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
    file.bytes.resize(static_cast<std::size_t>(in.gcount()));
    return files.Add(std::move(file));
}
int FileRead_getc(int fileHandle) {
    ActiveBackend().NoteFileRead();
    OpenFile* file = files.Get(fileHandle);
    if (!file || file->position >= file->bytes.size()) return -1;
    return file->bytes[file->position++];
}

int FileRead_read(void* buffer, int readSize, int fileHandle) {
    ActiveBackend().NoteFileRead();
    OpenFile* file = files.Get(fileHandle);
    if (!file || !buffer || readSize < 0) return -1;
    const std::size_t left = file->bytes.size() - file->position;
    const std::size_t count = std::min<std::size_t>(left, std::size_t(readSize));
    if (count > 0) std::memcpy(buffer, file->bytes.data() + file->position, count);
    file->position += count;
    return static_cast<int>(count);
}

int FileRead_close(int fileHandle) {
    if (!files.Get(fileHandle)) return -1;
    files.Remove(fileHandle);
    return 0;
}
