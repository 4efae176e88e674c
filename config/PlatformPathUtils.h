#pragma once
// Builds the addresses of packaged raw files and persistent files for the running platform, in
// the form the address-based reader takes ("file://...", on Android "jar:file://...!/assets/...").
#include <string>
#include <string_view>

#include "config/ERuntimePlatform.h"

class PlatformPathUtils {
public:
    /// This build runs as a player on the Linux desktop, which takes the "any other platform" form.
    static constexpr ERuntimePlatform runningPlatform = ERuntimePlatform::LinuxPlayer;

    /// Address of `relativePath` inside the package's raw-file area, from the engine's data path.
    static std::string GetStreamingFilePath(std::string_view relativePath);
    /// Address of `relativePath` inside the engine's persistent data folder.
    static std::string GetPersistentFilePath(std::string_view relativePath);

    /// Address of `relativePath` in the raw-file area on `platform`, whose application data path
    /// (the package archive on Android) is `dataPath`.
    static std::string GetStreamingFilePath(std::string_view relativePath, ERuntimePlatform platform,
                                            std::string_view dataPath);
    /// "file:///" + `persistentDataPath` + "/" + `relativePath`, on every platform.
    static std::string GetPersistentFilePath(std::string_view relativePath, std::string_view persistentDataPath);
};
