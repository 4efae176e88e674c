/*
 * Asks the system about the path without creating or opening anything, so the answer holds only
 * for the moment of the call.
 */
#include "app/OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

std::string OutputFile::WhyNotWritable(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
        return access(path.c_str(), W_OK) == 0 ? std::string() : std::strerror(errno);
    }
    // Only a file that does not exist yet leads on to its folder.
    if (errno != ENOENT) return std::strerror(errno);
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "shot.png" has an empty parent, which stands for the current folder.
    const std::string folder = parent.empty() ? "." : parent.string();
    if (stat(folder.c_str(), &info) != 0) return "folder " + folder + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return folder + ": " + std::strerror(ENOTDIR);
    // Creating a file in a folder takes search permission as well as write permission.
    if (access(folder.c_str(), W_OK | X_OK) != 0) return "folder " + folder + ": " + std::strerror(errno);
    return {};
}
