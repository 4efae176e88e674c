#pragma once
// A file the program is going to write at the end of a run (the screenshot), checked before the
// run starts so that a wrong path fails at once instead of after every frame has been played.
#include <string>

class OutputFile {
public:
    /// Empty when `path` names a file that can be created or replaced: its folder exists and is
    /// writable, and it is not a folder itself. Otherwise why not, in the system's words.
    static std::string WhyNotWritable(const std::string& path);
};
