#pragma once
// Whole-file reads of the packaged data (scene files, settings, resources). The data may be
// damaged or swapped, so only a regular file of a bounded size is read: a folder, a pipe or a
// device (a link to /dev/zero) is refused instead of throwing, blocking or filling the memory.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class TextFile {
public:
    /// Largest file read, in bytes. The largest packaged file (the UI font) is under 1 MiB; a file
    /// beyond this is damage, and reading it would only fill the memory.
    static constexpr size_t MaxBytes = size_t{16} << 20;

    /// What a read gives: the bytes, or why there are none.
    struct Contents {
        std::optional<std::string> bytes;
        /// Why there are no bytes, for a log line that names the file ("it is a folder, not a
        /// file"); empty when the file was read.
        std::string reason;
        /// The path names nothing (no file, or a link to nothing): for callers to which a missing
        /// file is no fault.
        bool missing = false;
    };

    /// Reads the regular file at `path` (symbolic links followed) whole. Never blocks on a pipe and
    /// never throws; every caller may use it from any thread.
    static Contents Read(const std::string& path);
};

}  // namespace engine
