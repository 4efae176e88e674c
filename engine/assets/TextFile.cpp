/*
 * Reads a file into memory only after checking what was opened and how large it is. The checks run
 * on the open descriptor, not the path, so they describe the very file that is read. Every outcome
 * after a successful open passes through the single close at the end.
 */
#include "engine/assets/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

TextFile::Contents Refused(std::string reason, bool missing = false) {
    return {.bytes = std::nullopt, .reason = std::move(reason), .missing = missing};
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

std::string TooLarge() { return "it is larger than " + std::to_string(TextFile::MaxBytes >> 20) + " MiB"; }

}  // namespace

TextFile::Contents TextFile::Read(const std::string& path) {
    // Non-blocking: opening a pipe would otherwise wait for a writer that may never come.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        // errno is saved at once, since later calls may change it. ENOENT also covers a link whose
        // target does not exist.
        const int cause = errno;
        return Refused(std::strerror(cause), cause == ENOENT);
    }
    struct stat info {};
    Contents contents;
    if (::fstat(file, &info) != 0) {
        contents = Refused(std::strerror(errno));
    } else if (!S_ISREG(info.st_mode)) {
        contents = Refused(KindOf(info.st_mode));
    } else if (static_cast<unsigned long long>(info.st_size) > MaxBytes) {
        contents = Refused(TooLarge());
    } else {
        // The string is local until the read succeeds, so a failed read never hands out partial
        // content.
        std::string bytes;
        bytes.reserve(static_cast<size_t>(info.st_size));
        char buffer[65536];
        ssize_t count = 0;
        // The size is checked again while reading: the file may grow after fstat.
        while (bytes.size() <= MaxBytes && (count = ::read(file, buffer, sizeof buffer)) > 0) {
            bytes.append(buffer, static_cast<size_t>(count));
        }
        // A count still above zero means the loop stopped at the limit, overshot by at most one 64
        // KiB buffer.
        if (count < 0) {
            contents = Refused(std::strerror(errno));
        } else if (bytes.size() > MaxBytes) {
            contents = Refused(TooLarge());
        } else {
            contents.bytes = std::move(bytes);
        }
    }
    ::close(file);
    return contents;
}

}  // namespace engine
