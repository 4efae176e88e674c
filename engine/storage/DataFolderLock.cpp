#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

/// The holder writes its process id into the lock file, so that a refused game can say which
/// process to close. Failing to write it only makes that message shorter.
void RecordHolder(int descriptor) {
    const std::string id = std::to_string(getpid()) + "\n";
    if (ftruncate(descriptor, 0) != 0) return;
    [[maybe_unused]] const ssize_t written = pwrite(descriptor, id.data(), id.size(), 0);
}

/// The process id the holder recorded; empty when it has not yet.
std::string RecordedHolder(int descriptor) {
    char text[24];
    const ssize_t length = pread(descriptor, text, sizeof text, 0);
    std::string id(text, length > 0 ? static_cast<size_t>(length) : 0);
    return id.substr(0, id.find('\n'));
}

int LockWithoutWaiting(int descriptor) {
    int result;
    do {
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

}  // namespace

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::string& folder) {
    // The file stays when the lock is released: deleting it would let a later game lock a new file
    // of the same name while an earlier one still holds the old one.
    const std::string path = folder + "/" + FileName;
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const int error = descriptor < 0 ? errno : LockWithoutWaiting(descriptor);
    if (error == 0) {
        RecordHolder(descriptor);
        return DataFolderLock(descriptor);
    }
    if (error == EWOULDBLOCK) {
        const std::string holder = RecordedHolder(descriptor);
        close(descriptor);
        Log::Error("The data folder " + folder + " is in use by another game" +
                   (holder.empty() ? "" : " (process " + holder + ")") +
                   "; close that game, or start this one on another data folder");
        return std::nullopt;
    }
    if (descriptor >= 0) close(descriptor);
    Log::Warning("DataFolderLock: cannot lock " + path + " (" + std::generic_category().message(error) +
                 "); a second game on this folder is not kept out");
    return DataFolderLock(-1);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) close(descriptor_);  // closing the last descriptor releases the lock
}

}  // namespace engine
