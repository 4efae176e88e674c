/*
 * Makes a uniquely named folder and ties its life to the object's.
 */
#include "app/ThrowawayFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

ThrowawayFolder::ThrowawayFolder() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "lawnshot-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("cannot make a folder for the replay", pattern,
                                                std::error_code(errno, std::generic_category()));
    path_ = pattern;
}

ThrowawayFolder::~ThrowawayFolder() {
    // The error code keeps remove_all from throwing out of a destructor; a failed removal is
    // ignored.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
