#pragma once
// Where the application finds its packaged data and keeps the files it writes.
#include <string>

namespace engine {

/// Folder paths of the application (no trailing "/"). All functions may be called from any thread.
class Paths {
public:
    /// Folder for files that outlive the process (the preference store, event logs):
    /// `--data-dir` if given, else "$XDG_DATA_HOME/lawnshot", else "$HOME/.local/share/lawnshot".
    /// Created if missing.
    static std::string PersistentDataPath();
    /// Replaces the persistent data folder (the `--data-dir` option); an empty text restores the
    /// default.
    static void SetPersistentDataPath(const std::string& folder);

    /// The packaged data (the assets folder): the folder given to SetDataPath, else
    /// $LAWNSHOT_ASSETS, else "share/lawnshot/assets" beside the executable's "bin" folder (in a
    /// build folder and in an installed copy alike).
    static std::string DataPath();
    /// Replaces the packaged data folder; an empty text restores the default.
    static void SetDataPath(const std::string& folder);

    /// Packaged raw files read by address (the configuration tables): DataPath() + "/StreamingAssets".
    static std::string StreamingAssetsPath();

    /// Folder for files the application may lose at any time: "$XDG_CACHE_HOME/lawnshot", else
    /// "$HOME/.cache/lawnshot". Created if missing.
    static std::string TemporaryCachePath();
};

}  // namespace engine
