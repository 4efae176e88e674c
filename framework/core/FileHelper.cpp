/*
 * Reads and writes whole files in binary mode, so bytes and line breaks pass through unchanged,
 * and turns stream failures into exceptions. Every write ends in Write and every read in ReadAll;
 * the public methods add the path guards, the folder creation and the text conversions. The text
 * readers are stacked: ReadAllLineText splits what ReadText returns, and ReadText is ReadAll
 * without the leading mark.
 */
#include "framework/core/FileHelper.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace rkFW {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// `cause` is an errno value. Streams need not set errno, so 0 is replaced by EIO; an error code of
// 0 would read as success.
[[noreturn]] void Fail(const char* action, const std::string& path, int cause) {
    throw fs::filesystem_error(std::string("FileHelper cannot ") + action, fs::path(path),
                               std::error_code(cause != 0 ? cause : EIO, std::generic_category()));
}

void Write(const std::string& path, const char* data, size_t size, std::ios::openmode mode) {
    // Cleared so that Fail cannot report a stale error left by an earlier call.
    errno = 0;
    std::ofstream out(path, std::ios::binary | mode);
    if (!out) Fail("open for writing", path, errno);
    out.write(data, static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a full disk may show up only here; the check after it covers
    // both steps. With trunc the old content is already gone by then.
    out.close();
    if (!out) Fail("write", path, errno);
}

std::string ReadAll(const std::string& path) {
    // A folder opens as a stream on Linux and then reads as empty instead of failing.
    if (fs::is_directory(path)) Fail("read a folder as a file", path, EISDIR);
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("open for reading", path, errno);
    std::string content{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) Fail("read", path, errno);
    return content;
}

}  // namespace

std::string FileHelper::GetDirNameByAssetPath(const std::string& assetPath) {
    if (assetPath.empty()) {
        engine::Log::Error("FileHelper GetDirNameByAssetPath assetPath is null or empty! ");
        return "";
    }
    size_t fileStart = assetPath.rfind('/');
    if (fileStart == std::string::npos) return "";
    // "Assets/UI/Win/panel" is cut at index 13 to "Assets/UI/Win", whose last slash at 9 leaves
    // "Win". "/panel" leaves an empty folder and so gives "".
    std::string folder = assetPath.substr(0, fileStart);
    return folder.substr(folder.rfind('/') + 1);  // npos + 1 is 0: a single folder is its own name
}

void FileHelper::WriteTextToPath(const std::string& filePath, const std::string& content) {
    if (!filePath.empty()) Write(filePath, content.data(), content.size(), std::ios::trunc);
}

void FileHelper::WriteAllBytesToPath(const std::string& filePath, const std::vector<std::uint8_t>* data) {
    // Null data leaves an existing file untouched, while an empty vector empties it.
    if (!filePath.empty() && data != nullptr) {
        Write(filePath, reinterpret_cast<const char*>(data->data()), data->size(), std::ios::trunc);
    }
}

void FileHelper::AppendText(const std::string& filePath, const std::string& content) {
    if (!filePath.empty()) Write(filePath, content.data(), content.size(), std::ios::app);
}

std::string FileHelper::ReadText(const std::string& filePath) {
    if (filePath.empty()) return "";
    std::string text = ReadAll(filePath);
    // Only a mark at the very start is dropped; the same bytes further on stay in the text.
    if (text.starts_with(byteOrderMark)) text.erase(0, byteOrderMark.size());
    return text;
}

std::optional<std::vector<std::string>> FileHelper::ReadAllLineText(const std::string& filePath) {
    if (filePath.empty()) return std::nullopt;
    const std::string text = ReadText(filePath);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        // A "\r\n" pair is skipped as one break: "a\r\nb\n" gives "a" (start moves from 0 to 3),
        // then "b" (start 5, the size, ends the loop). Blank lines are kept as empty strings.
        // Without a final break, end equals the size, which compare still accepts, and the added 1
        // ends the loop.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::optional<std::vector<std::uint8_t>> FileHelper::ReadBytes(const std::string& filePath) {
    if (filePath.empty()) return std::nullopt;
    std::string content = ReadAll(filePath);
    // An empty file gives an empty vector, distinct from the nullopt of an empty path.
    return std::vector<std::uint8_t>(content.begin(), content.end());
}

void FileHelper::ClearDir(const std::string& dirPath) {
    if (!dirPath.empty() && fs::is_directory(dirPath)) fs::remove_all(dirPath);
}

void FileHelper::DeleteFile(const std::string& filePath) {
    // The check also keeps folders away from fs::remove, which would delete an empty one.
    if (EnsureFlie(filePath)) fs::remove(filePath);
}

bool FileHelper::EnsureFlie(const std::string& filePath) {
    if (filePath.empty()) return false;
    // One status query serves both tests; a missing path yields a "not found" status instead of
    // throwing.
    fs::file_status status = fs::status(filePath);
    return fs::exists(status) && !fs::is_directory(status);
}

void FileHelper::EnsureDir(const std::string& dirPath) {
    if (!dirPath.empty() && !fs::exists(dirPath)) fs::create_directories(dirPath);
}

void FileHelper::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Must come first, since opening an output stream creates the file but not its folders.
    CheckDirectory(path);
    Write(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), std::ios::trunc);
}

void FileHelper::WriteAllText(const std::string& path, const std::string& contents) {
    CheckDirectory(path);
    Write(path, contents.data(), contents.size(), std::ios::trunc);
}

void FileHelper::WriteAllLines(const std::string& path, const std::vector<std::string>& contents) {
    // Joined in memory so the file is opened and written once; an empty list produces an empty
    // file.
    std::string text;
    for (const std::string& line : contents) text += line + "\n";
    WriteAllText(path, text);
}

void FileHelper::CheckDirectory(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    // A bare name such as "save.txt" has an empty parent: there is no folder to create.
    if (!folder.empty() && !fs::exists(folder)) fs::create_directories(folder);
}

}  // namespace rkFW
