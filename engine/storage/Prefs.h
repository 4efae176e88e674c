#pragma once
// The persistent key-value store of integers and texts (player progress, settings): one SQLite
// file in which every write is committed at once.
#include <cstdint>
#include <string>

namespace engine {

/// Static store in the manner of a game engine's player preferences. All functions may be called
/// from any thread; calls are serialised.
class Prefs {
public:
    /// Opens the store kept in `filePath`, creating the file and its folder if missing, and closes
    /// the store open before. The application calls it once at start-up; tests call it with a
    /// temporary file. A file that cannot be used as a store is moved aside to
    /// "<file>.corrupt-<n>" (an error line names both paths) and a fresh store is started; if no
    /// file can be used at all, values are kept in memory until exit (also with an error line).
    static void Open(const std::string& filePath);
    /// Closes the store; the next call of any other function opens the default store again.
    static void Close();
    /// File of the open store; empty when none is open or values are kept in memory only.
    static std::string Path();

    /// The integer stored under `key`, or `defaultValue` when the key is missing or holds a text.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    /// Stores an integer under `key`, replacing any earlier value of either kind.
    static void SetInt(const std::string& key, int32_t value);
    /// The text stored under `key`, or `defaultValue` when the key is missing or holds an integer.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// Stores a text under `key`, replacing any earlier value of either kind.
    static void SetString(const std::string& key, const std::string& value);

    /// Whether a value of either kind is stored under `key`.
    static bool HasKey(const std::string& key);
    /// Removes `key` and its value; a missing key is no error.
    static void DeleteKey(const std::string& key);
    /// Removes every key.
    static void DeleteAll();
};

}  // namespace engine
