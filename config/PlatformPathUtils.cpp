/*
 * Builds file addresses by joining a platform's fixed text with a folder path and a relative path.
 * The short overloads take the folder from the engine's paths and pass it on; the longer ones work
 * from their arguments alone. Nothing here checks that a file exists.
 */
#include "config/PlatformPathUtils.h"

#include "engine/storage/Paths.h"

namespace {

// The text before and after the data path. Each folder begins and ends with a slash, so the pieces
// join without separators.
struct StreamingLayout {
    std::string_view prefix;
    std::string_view folder;
};

StreamingLayout LayoutOf(ERuntimePlatform platform) {
    switch (platform) {
        case ERuntimePlatform::IPhonePlayer: return {"file://", "/Raw/"};
        // The data path is the package archive; its raw files sit in the archive's assets folder.
        case ERuntimePlatform::Android: return {"jar:file://", "!/assets/"};
        case ERuntimePlatform::WindowsEditor:
        case ERuntimePlatform::OSXEditor:
        case ERuntimePlatform::LinuxPlayer: break;
    }
    return {"file://", "/StreamingAssets/"};
}

}  // namespace

std::string PlatformPathUtils::GetStreamingFilePath(std::string_view relativePath) {
    return GetStreamingFilePath(relativePath, runningPlatform, engine::Paths::DataPath());
}

std::string PlatformPathUtils::GetPersistentFilePath(std::string_view relativePath) {
    return GetPersistentFilePath(relativePath, engine::Paths::PersistentDataPath());
}

std::string PlatformPathUtils::GetStreamingFilePath(std::string_view relativePath, ERuntimePlatform platform,
                                                    std::string_view dataPath) {
    StreamingLayout layout = LayoutOf(platform);
    std::string address(layout.prefix);
    address += dataPath;
    address += layout.folder;
    address += relativePath;
    return address;
}

std::string PlatformPathUtils::GetPersistentFilePath(std::string_view relativePath,
                                                     std::string_view persistentDataPath) {
    std::string address = "file:///";
    address += persistentDataPath;
    // Added here because no folder text brings its own slashes.
    address += '/';
    address += relativePath;
    return address;
}
