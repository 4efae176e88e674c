#pragma once
// One file of the resource store as a loader receives it.
#include <string>

namespace engine {

struct ResourceFile {
    /// Path inside the resource folder, with extension ("Prefabs/Mower.json"); used in log lines.
    std::string path;
    /// The file on disk, for libraries that open files themselves.
    std::string fullPath;
    /// The whole content.
    std::string bytes;
};

}  // namespace engine
