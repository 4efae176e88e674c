#pragma once
// Whole-file reads of the packaged data (scene files, settings, resources).
#include <optional>
#include <string>

namespace engine {

class TextFile {
public:
    /// The file's bytes; nullopt when it cannot be opened or read (a folder, a missing file).
    static std::optional<std::string> Read(const std::string& path);
};

}  // namespace engine
