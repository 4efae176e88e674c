#pragma once
// The persistent key-value store of integers and texts (player progress, settings): one SQLite
// file, read whole when the store opens, in which every write is committed at once.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

/// How long the store waits for a lock that another program (a backup, an SQLite shell) holds on
/// its file.
struct PrefsWaits {
    /// When the store opens, for reading the file; after that it is left as it is and values are
    /// kept in memory only until exit.
    std::chrono::milliseconds atOpen{15000};
    /// For each save; a save that still meets the lock is lost, with an error line.
    std::chrono::milliseconds perSave{2000};
};

/// Static store in the manner of a game engine's player preferences. Every value is read when the
/// store opens and kept in memory, so a read never fails and never waits: a read can only give
/// the value last read from or saved to the file, never a stand-in for one it could not read,
/// and no caller can save a value derived from such a stand-in. A change that another program
/// makes to the file while the store is open is not seen. All functions may be called from any
/// thread; calls are serialised.
class Prefs {
public:
    /// Opens the store kept in `filePath`, creating the file and its folder if missing, and closes
    /// the store open before. The application calls it once at start-up; tests call it with a
    /// temporary file. Each problem is told in one line naming the file:
    /// - a file locked by another program is waited for (a warning says so) up to `waits.atOpen`;
    /// - a file that SQLite finds damaged, or that is no store of ours (another program's
    ///   database, a folder), is moved aside to "<file>.corrupt-<n>" and a fresh store is started;
    /// - a read-only file gives its stored values, and nothing is saved until exit;
    /// - a file that cannot be read for its permissions, or still locked, is left as it is;
    /// in the last two cases, and when no store can be made at all, values are kept in memory
    /// only until exit.
    static void Open(const std::string& filePath, PrefsWaits waits = {});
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

    /// Every stored integer and text by key (a recording keeps the progress a session started
    /// from); values of other kinds, which only editing the file puts there, are left out.
    static std::map<std::string, std::variant<int32_t, std::string>> Entries();

    /// Whether a value of either kind is stored under `key`.
    static bool HasKey(const std::string& key);
    /// Removes `key` and its value; a missing key is no error.
    static void DeleteKey(const std::string& key);
    /// Removes every key.
    static void DeleteAll();
};

}  // namespace engine
