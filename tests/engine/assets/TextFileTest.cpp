// Whole-file reads of packaged data: a regular file is read whole, and anything else a damaged or
// swapped data folder may hold in its place is refused with the reason, at once.
#include "engine/assets/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/storage/TemporaryFolder.h"

namespace {

using engine::TextFile;
namespace fs = std::filesystem;

// One row of the table: `make` puts something at the given path and the rest is what Read must
// report. An empty `bytes` text and no `bytes` at all differ: the first is an empty file that was
// read, the second a refusal.
struct FileCase {
    const char* what;
    std::function<void(const std::string& path)> make;
    std::optional<std::string> bytes;  // none: refused
    std::string reason;
    // Set only where nothing exists at the end of the path, so callers can tell absence from a
    // file that is there but refused.
    bool missing = false;
};

// Binary mode keeps the bytes as given. The stream is a temporary, so the file is closed before
// the function returns.
void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

/// A file of `size` bytes that takes no room on disk.
void MakeSparse(const std::string& path, uintmax_t size) {
    // resize_file needs an existing file. Growing it adds zero bytes, which is why the largest
    // case expects a text made of '\0' alone.
    Write(path, "");
    fs::resize_file(path, size);
}

TEST(TextFileTest, ReadsRegularFilesWholeAndRefusesEverythingElse) {
    // The first text has an explicit length of 4 because of the zero byte inside it. Links are
    // judged by what they lead to: one to a file is read, one to a device is refused, and one to
    // nothing counts as missing. The size limit is inclusive: MaxBytes is read whole and a single
    // byte more is refused.
    const FileCase cases[] = {
        {"a file", [](const std::string& p) { Write(p, std::string("a\0b\n", 4)); }, std::string("a\0b\n", 4), ""},
        {"an empty file", [](const std::string& p) { Write(p, ""); }, "", ""},
        {"a link to a file",
         [](const std::string& p) {
             // The target lies beside the link in the same temporary folder, so it belongs to this
             // case alone.
             Write(p + ".target", "linked");
             fs::create_symlink(p + ".target", p);
         },
         "linked", ""},
        {"nothing", [](const std::string&) {}, std::nullopt, "No such file or directory", true},
        {"a link to nothing", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }, std::nullopt,
         "No such file or directory", true},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, std::nullopt,
         "it is a folder, not a file"},
        {"a named pipe without a writer", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         std::nullopt, "it is a pipe, not a file"},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, std::nullopt,
         "it is a device, not a file"},
        {"a file of the largest size", [](const std::string& p) { MakeSparse(p, TextFile::MaxBytes); },
         std::string(TextFile::MaxBytes, '\0'), ""},
        {"a file one byte too large", [](const std::string& p) { MakeSparse(p, TextFile::MaxBytes + 1); },
         std::nullopt, "it is larger than 16 MiB"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so data.json does not exist until `make` creates it and the
        // "nothing" case really finds nothing.
        TemporaryFolder folder;
        const std::string path = folder.File("data.json");
        c.make(path);
        const TextFile::Contents contents = TextFile::Read(path);
        EXPECT_EQ(contents.bytes, c.bytes);
        EXPECT_EQ(contents.reason, c.reason);
        EXPECT_EQ(contents.missing, c.missing);
    }
}

}  // namespace
