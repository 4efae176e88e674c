#pragma once
// Keeps a persistent data folder to one process: two games on one folder would interleave their
// event logs and overwrite each other's progress.
#include <optional>
#include <string>

namespace engine {

/// An exclusive OS lock (flock) on the file "lawnshot.lock" in a data folder, held while this
/// object lives. The system drops it when the process ends in any way, a crash or a kill included,
/// so a lock file left behind never blocks a later run.
class DataFolderLock {
public:
    static constexpr const char* FileName = "lawnshot.lock";

    /// Locks the existing folder `folder`; the application calls it once at start-up, before it
    /// opens anything in the folder. Empty when another process holds the folder: an error line
    /// names the folder and that process. When the lock file cannot be made or locked at all (a
    /// read-only folder, a file system without locks) a warning says so and the returned lock holds
    /// nothing, so the game still runs there as it would without the lock.
    static std::optional<DataFolderLock> Acquire(const std::string& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    /// Releases the folder.
    ~DataFolderLock();

    /// Whether the folder is locked (false only for the lock that holds nothing, above).
    bool held() const { return descriptor_ >= 0; }

private:
    explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

}  // namespace engine
