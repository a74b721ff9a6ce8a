#pragma once

#include <filesystem>
#include <string>

// A fresh temporary folder that is the working directory while the object
// lives, as the game's own folder is (data.dat, Score.dat, datas/).
class TempGameFolder {
public:
    TempGameFolder();
    ~TempGameFolder();
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // Copies a file or folder in under the given name.
    void CopyIn(const std::filesystem::path& from, const std::string& name) const;

private:
    std::filesystem::path path;
    std::filesystem::path previous;
};
