#pragma once
// Guarded wrappers around file-system operations: most do nothing, or give an empty result, for an
// empty path. Failures of the file system itself (a missing file to read, no permission) are
// thrown as std::filesystem::filesystem_error naming the path.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rkFW {

class FileHelper {
public:
    /// Name of the innermost folder of `assetPath` ("Assets/UI/Win/panel" gives "Win"); empty
    /// when the path has no folder part. An empty path is logged as an error and gives "".
    static std::string GetDirNameByAssetPath(const std::string& assetPath);

    /// Writes `content` (UTF-8) to the file, replacing it; nothing for an empty path.
    static void WriteTextToPath(const std::string& filePath, const std::string& content);
    /// Writes the bytes to the file, replacing it; nothing for an empty path or absent data.
    static void WriteAllBytesToPath(const std::string& filePath, const std::vector<std::uint8_t>* data);
    /// Appends `content` (UTF-8), creating the file if needed; nothing for an empty path.
    static void AppendText(const std::string& filePath, const std::string& content);

    /// The whole file as UTF-8 text (a leading byte-order mark dropped); "" for an empty path.
    static std::string ReadText(const std::string& filePath);
    /// The file's lines without their breaks ("\n", "\r\n" or "\r"; a final break starts no line);
    /// nothing for an empty path.
    static std::optional<std::vector<std::string>> ReadAllLineText(const std::string& filePath);
    /// The file's bytes; nothing for an empty path.
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& filePath);

    /// Deletes the folder itself with everything in it, if it exists; nothing for an empty path.
    static void ClearDir(const std::string& dirPath);
    /// Deletes the file if it exists; nothing for an empty path or a folder.
    static void DeleteFile(const std::string& filePath);
    /// Whether a file (not a folder) exists at the path; creates nothing.
    static bool EnsureFlie(const std::string& filePath);
    /// Creates the folder with any missing parents if it does not exist; nothing for an empty path.
    static void EnsureDir(const std::string& dirPath);

    // The three writes below create the file's folder first if missing and replace the file.
    // They have no empty-path guard: an empty path throws.

    /// Writes the bytes.
    static void WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
    /// Writes the UTF-8 text.
    static void WriteAllText(const std::string& path, const std::string& contents);
    /// Writes the lines, each followed by "\n".
    static void WriteAllLines(const std::string& path, const std::vector<std::string>& contents);

private:
    /// Creates the parent folder of `path` if it is missing.
    static void CheckDirectory(const std::string& path);
};

}  // namespace rkFW
