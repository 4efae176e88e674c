/*
 * Exercises the file helpers on real files inside a temporary folder and compares the bytes on
 * disk, read back without the helpers where possible. Two families of calls emerge. The guarded
 * ones treat an empty path as nothing to do and expect the parent folder to exist when they write;
 * WriteAllBytes, WriteAllText and WriteAllLines create missing folders and let an empty path fail.
 * File system errors reach the caller as filesystem_error in both families.
 */
#include "framework/core/FileHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/TemporaryFolder.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using rkFW::FileHelper;
namespace fs = std::filesystem;

class FileHelperTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder.File(name); }
    // Reads in binary mode so that line breaks and zero bytes arrive unchanged. A file that cannot
    // be opened gives an empty string, so existence has to be checked separately where it matters.
    static std::string Content(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces existing content but creates no folders. The temporary stream closes at the end of
    // the statement, so the bytes are written before the helper under test opens the file.
    static void Put(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }

    TemporaryFolder folder;
};

TEST_F(FileHelperTest, DirNameIsTheInnermostFolderOfTheAssetPath) {
    struct Case {
        const char* assetPath;
        const char* name;
    };
    // The name is the part between the last two slashes. "Assets/UI/" ends in a slash, so its file
    // part is empty and the folder is "UI"; "panel" and "/panel" have no named folder and give an
    // empty string.
    const Case cases[] = {
        {"Assets/UI/Win/panel", "Win"}, {"Assets/UI/Win/panel.prefab", "Win"}, {"UI/panel", "UI"},
        {"panel", ""},                  {"/panel", ""},                        {"Assets/UI/", "UI"},
    };
    LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(FileHelper::GetDirNameByAssetPath(c.assetPath), c.name) << c.assetPath;
    // Paths without a folder also give an empty result, but unlike an empty path they are not
    // reported as errors.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FileHelperTest, DirNameOfAnEmptyPathIsLoggedAndEmpty) {
    LogCapture log;
    EXPECT_EQ(FileHelper::GetDirNameByAssetPath(""), "");
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"FileHelper GetDirNameByAssetPath assetPath is null or empty! "});
}

/// Every file and folder under `root` with the content of each file, to tell whether anything changed.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // Gives folders an entry of their own, so that creating or removing an empty folder also
        // shows up in a comparison.
        std::string content = "(folder)";
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            content.assign(std::istreambuf_iterator<char>(in), {});
        }
        entries[fs::relative(entry.path(), root).string()] = content;
    }
    return entries;
}

// An empty path is nothing, not the working directory: run from a folder that holds files, each
// guarded operation must leave all of it as it was (a ClearDir of "" that wiped the working
// directory, or a write that made a file there, would show).
TEST_F(FileHelperTest, GuardedOperationsLeaveTheWorkingDirectoryAloneForAnEmptyPath) {
    fs::create_directories(Path("work/sub"));
    Put(Path("work/kept.txt"), "kept");
    Put(Path("work/sub/inner.txt"), "inner");
    const fs::path working = Path("work");
    const std::map<std::string, std::string> before = Snapshot(working);
    // The three entries are sub, kept.txt and sub/inner.txt. If the snapshot were empty, the
    // comparisons below could not notice a deletion.
    ASSERT_EQ(before.size(), 3u);

    // Real data, so that WriteAllBytesToPath has only the empty path as a reason to skip the
    // write.
    const std::vector<std::uint8_t> bytes{1, 2};
    struct Case {
        const char* name;
        std::function<void()> operation;
    };
    // The readers differ in what they give for an empty path: ReadText returns an empty string,
    // while ReadAllLineText and ReadBytes return no value at all.
    const Case cases[] = {
        {"WriteTextToPath", [] { FileHelper::WriteTextToPath("", "text"); }},
        {"WriteAllBytesToPath", [&] { FileHelper::WriteAllBytesToPath("", &bytes); }},
        {"AppendText", [] { FileHelper::AppendText("", "text"); }},
        {"ReadText", [] { EXPECT_EQ(FileHelper::ReadText(""), ""); }},
        {"ReadAllLineText", [] { EXPECT_EQ(FileHelper::ReadAllLineText(""), std::nullopt); }},
        {"ReadBytes", [] { EXPECT_EQ(FileHelper::ReadBytes(""), std::nullopt); }},
        {"ClearDir", [] { FileHelper::ClearDir(""); }},
        {"DeleteFile", [] { FileHelper::DeleteFile(""); }},
        {"EnsureFlie", [] { EXPECT_FALSE(FileHelper::EnsureFlie("")); }},
        {"EnsureDir", [] { FileHelper::EnsureDir(""); }},
    };
    // The working directory belongs to the whole process, so it must be put back for later tests.
    // The loop uses EXPECT checks, which do not leave the function, so a failing case still
    // reaches the restore.
    const fs::path previous = fs::current_path();
    fs::current_path(working);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(c.operation());
        // Compared after each operation, so the trace names the one that changed something.
        EXPECT_EQ(Snapshot(working), before);
    }
    fs::current_path(previous);
}

TEST_F(FileHelperTest, WriteTextToPathReplacesTheFile) {
    // The first text is longer on purpose: if the second write did not truncate the file, the tail
    // of the first would remain.
    FileHelper::WriteTextToPath(Path("a.txt"), "a much longer first text");
    FileHelper::WriteTextToPath(Path("a.txt"), "Grüße");
    EXPECT_EQ(Content(Path("a.txt")), "Grüße");
}

TEST_F(FileHelperTest, WriteAllBytesToPathWritesEveryByteAndSkipsAbsentData) {
    std::vector<std::uint8_t> bytes;
    // Covers all 256 byte values, including zero and both line break characters, which a text-mode
    // write could alter. The counter is an int because a std::uint8_t wraps from 255 to 0 and
    // would never end the loop.
    for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<std::uint8_t>(value));
    FileHelper::WriteAllBytesToPath(Path("bytes.bin"), &bytes);
    EXPECT_EQ(FileHelper::ReadBytes(Path("bytes.bin")), bytes);

    // A null pointer means there is no data, and then not even an empty file is created.
    FileHelper::WriteAllBytesToPath(Path("absent.bin"), nullptr);
    EXPECT_FALSE(fs::exists(Path("absent.bin")));
}

TEST_F(FileHelperTest, AppendTextCreatesThenAppends) {
    FileHelper::AppendText(Path("log.txt"), "one\n");
    FileHelper::AppendText(Path("log.txt"), "two\n");
    EXPECT_EQ(Content(Path("log.txt")), "one\ntwo\n");
}

TEST_F(FileHelperTest, ReadTextDropsAByteOrderMarkOnly) {
    // The same three bytes occur twice: at the start they are a byte order mark and are dropped,
    // further on they are content and stay.
    Put(Path("bom.txt"), "\xEF\xBB\xBFtext \xEF\xBB\xBF kept");
    EXPECT_EQ(FileHelper::ReadText(Path("bom.txt")), "text \xEF\xBB\xBF kept");
}

TEST_F(FileHelperTest, ReadAllLineTextSplitsAtEveryKindOfLineBreak) {
    struct Case {
        const char* content;
        std::vector<std::string> lines;
    };
    // "\r\n" counts as one break, and "\r" or "\n" alone as one each. So "a\n\r\nb\r\n" has a
    // break after a, an empty line, and a break after b: a, "", b. A break at the very end opens
    // no further line, which is why "one\n" is one line and "\n" is one empty line.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"\n", {""}},
        {"a\r\nb\rc\n\nd", {"a", "b", "c", "", "d"}},
        {"a\n\r\nb\r\n", {"a", "", "b"}},
        {"\xEF\xBB\xBFx\ny", {"x", "y"}},
    };
    for (const Case& c : cases) {
        Put(Path("lines.txt"), c.content);
        // The result is an optional, so an empty file must give an empty list; having no value
        // would not compare equal to it.
        EXPECT_EQ(FileHelper::ReadAllLineText(Path("lines.txt")), c.lines) << c.content;
    }
}

TEST_F(FileHelperTest, ReadingWhatIsNoFileThrowsNamingThePath) {
    fs::create_directory(Path("folder"));
    const std::function<void(const std::string&)> reads[] = {
        [](const std::string& path) { FileHelper::ReadText(path); },
        [](const std::string& path) { FileHelper::ReadAllLineText(path); },
        [](const std::string& path) { FileHelper::ReadBytes(path); },
    };
    // Covers both ways of not being a file: nothing at the path, and a folder in its place.
    for (const std::string& path : {Path("missing.txt"), Path("folder")}) {
        for (const auto& read : reads) {
            try {
                read(path);
                ADD_FAILURE() << "no error for " << path;
            } catch (const fs::filesystem_error& error) {
                // The error must carry the path that was passed in, so that the caller can tell
                // which read failed.
                EXPECT_EQ(error.path1(), path);
            }
        }
    }
}

TEST_F(FileHelperTest, ClearDirRemovesTheFolderWithItsContentAndNothingElse) {
    fs::create_directories(Path("cache/deep/deeper"));
    Put(Path("cache/deep/deeper/file"), "x");
    Put(Path("cache/top"), "y");
    Put(Path("file-not-folder"), "z");

    FileHelper::ClearDir(Path("cache"));
    // A missing path and a path to a plain file are both left alone without an error; only an
    // existing folder is removed, and then the folder itself goes too.
    FileHelper::ClearDir(Path("missing"));
    FileHelper::ClearDir(Path("file-not-folder"));
    EXPECT_FALSE(fs::exists(Path("cache")));
    EXPECT_EQ(Content(Path("file-not-folder")), "z");
}

TEST_F(FileHelperTest, DeleteFileRemovesFilesOnly) {
    Put(Path("file"), "x");
    fs::create_directory(Path("folder"));
    FileHelper::DeleteFile(Path("file"));
    FileHelper::DeleteFile(Path("missing"));
    // The folder is empty, so a plain std::filesystem::remove would delete it. That it survives
    // shows that the helper looks at the kind of entry first.
    FileHelper::DeleteFile(Path("folder"));
    EXPECT_FALSE(fs::exists(Path("file")));
    EXPECT_TRUE(fs::is_directory(Path("folder")));
}

TEST_F(FileHelperTest, EnsureFlieOnlyTellsWhetherAFileExists) {
    Put(Path("file"), "x");
    fs::create_directory(Path("folder"));
    EXPECT_TRUE(FileHelper::EnsureFlie(Path("file")));
    EXPECT_FALSE(FileHelper::EnsureFlie(Path("folder")));
    EXPECT_FALSE(FileHelper::EnsureFlie(Path("missing")));
    EXPECT_FALSE(fs::exists(Path("missing"))) << "creates nothing";
}

TEST_F(FileHelperTest, EnsureDirCreatesMissingParentsAndKeepsAnExistingFolder) {
    FileHelper::EnsureDir(Path("a/b/c"));
    EXPECT_TRUE(fs::is_directory(Path("a/b/c")));
    Put(Path("a/b/c/kept"), "x");
    // A second call on an existing folder must neither fail nor empty it.
    FileHelper::EnsureDir(Path("a/b/c"));
    EXPECT_EQ(Content(Path("a/b/c/kept")), "x");
}

TEST_F(FileHelperTest, UnguardedWritesCreateTheFolderAndReplaceTheFile) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> write;
        std::string content;
    };
    // The expected bytes include a zero, so the string is built from pointer and length. The
    // literal is split before "A" because A is a hex digit and would otherwise be read as part of
    // the \xFF escape. WriteAllLines ends every line with "\n", the last one included, so no lines
    // give an empty file.
    const Case cases[] = {
        {"bytes", [](const std::string& p) { FileHelper::WriteAllBytes(p, {0x00, 0xFF, 0x41}); }, {"\0\xFF" "A", 3}},
        {"text", [](const std::string& p) { FileHelper::WriteAllText(p, "草\r\n"); }, "草\r\n"},
        {"lines", [](const std::string& p) { FileHelper::WriteAllLines(p, {"a", "", "b"}); }, "a\n\nb\n"},
        {"no lines", [](const std::string& p) { FileHelper::WriteAllLines(p, {}); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a folder of its own that does not exist yet, so the first write has to
        // create two levels.
        std::string path = Path(std::string("new/") + c.name + "/file");
        c.write(path);
        EXPECT_EQ(Content(path), c.content);
        // Leaves a longer file behind, so the second write shows that old content is replaced
        // rather than partly overwritten.
        Put(path, "an older and much longer content");
        c.write(path);
        EXPECT_EQ(Content(path), c.content);
    }
}

TEST_F(FileHelperTest, FileSystemFailuresReachTheCaller) {
    Put(Path("plain-file"), "x");
    // WriteTextToPath silently ignores an empty path, whereas this call must fail on it.
    EXPECT_THROW(FileHelper::WriteAllText("", "text"), fs::filesystem_error) << "the last row has no guard";
    // The guarded write does not create the missing folder; the next two lines fail because a
    // plain file stands where a folder is needed.
    EXPECT_THROW(FileHelper::WriteTextToPath(Path("missing-folder/file"), "x"), fs::filesystem_error);
    EXPECT_THROW(FileHelper::WriteAllText(Path("plain-file/file"), "x"), fs::filesystem_error);
    EXPECT_THROW(FileHelper::EnsureDir(Path("plain-file/folder")), fs::filesystem_error);
    EXPECT_THROW(FileHelper::WriteTextToPath(folder.Path().string(), "x"), fs::filesystem_error);
}

}  // namespace
