#include "engine/storage/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Overrides {
    std::mutex mutex;
    std::string persistentDataPath;
    std::string dataPath;
};

Overrides& GetOverrides() {
    static Overrides overrides;
    return overrides;
}

std::string Read(std::string& value) {
    std::lock_guard lock(GetOverrides().mutex);
    return value;
}

/// Stores `folder` without trailing "/", so callers can append "/" + a name.
void Write(std::string& value, const std::string& folder) {
    size_t end = folder.find_last_not_of('/');
    std::lock_guard lock(GetOverrides().mutex);
    value = end == std::string::npos ? folder.substr(0, 1) : folder.substr(0, end + 1);
}

/// An environment variable naming a folder; the XDG base-directory rules ignore relative paths.
std::string AbsoluteFolderVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : "";
}

std::string HomeFolder() {
    std::string home = AbsoluteFolderVariable("HOME");
    if (!home.empty()) return home;
    // Services and containers may start us without HOME; the account database still knows it.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return std::filesystem::temp_directory_path().string();
}

std::string CreatedFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Log::Error("Paths: cannot create folder " + folder + ": " + error.message());
    return folder;
}

/// "<$xdgVariable or $HOME/homeFallback>/lawnshot", created.
std::string UserFolder(const char* xdgVariable, const char* homeFallback) {
    std::string base = AbsoluteFolderVariable(xdgVariable);
    if (base.empty()) base = HomeFolder() + homeFallback;
    return CreatedFolder(base + "/lawnshot");
}

/// "<executable's folder>/../share/lawnshot/assets": where both a build folder (bin/ beside
/// share/) and an installed copy (<prefix>/bin, <prefix>/share) keep the packaged data.
std::string FindPackagedDataBesideExecutable() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        Log::Error("Paths: cannot find the executable's folder (" + error.message() + "); set LAWNSHOT_ASSETS");
        return "assets";
    }
    return (executable.parent_path().parent_path() / "share" / "lawnshot" / "assets").string();
}

/// The running executable does not change, so its folder is looked up once: resource, layer and
/// table lookups ask for the data path during play, and each look would be two system calls.
const std::string& PackagedDataBesideExecutable() {
    static const std::string folder = FindPackagedDataBesideExecutable();
    return folder;
}

}  // namespace

std::string Paths::PersistentDataPath() {
    std::string folder = Read(GetOverrides().persistentDataPath);
    return folder.empty() ? UserFolder("XDG_DATA_HOME", "/.local/share") : CreatedFolder(folder);
}

void Paths::SetPersistentDataPath(const std::string& folder) { Write(GetOverrides().persistentDataPath, folder); }

std::string Paths::DataPath() {
    std::string folder = Read(GetOverrides().dataPath);
    if (!folder.empty()) return folder;
    const char* assets = std::getenv("LAWNSHOT_ASSETS");
    if (assets != nullptr && assets[0] != '\0') return assets;
    return PackagedDataBesideExecutable();
}

void Paths::SetDataPath(const std::string& folder) { Write(GetOverrides().dataPath, folder); }

std::string Paths::StreamingAssetsPath() { return DataPath() + "/StreamingAssets"; }

std::string Paths::TemporaryCachePath() { return UserFolder("XDG_CACHE_HOME", "/.cache"); }

}  // namespace engine
