#pragma once
// A fresh folder in the system's temporary folder, removed with everything in it when the object
// goes: the data folder of a replay, which must leave no progress behind.
#include <string>

class ThrowawayFolder {
public:
    /// Makes the folder; throws std::filesystem::filesystem_error when the system refuses.
    ThrowawayFolder();
    ~ThrowawayFolder();
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
