// File addresses per platform, and the form this Linux build uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/PlatformPathUtils.h"
#include "engine/storage/Paths.h"

// The prefix is put straight before the data path, so "/opt/..." yields three slashes and "C:/..."
// only two. iOS reads from Raw instead of StreamingAssets, and Android points into the package
// with "!/assets/".
TEST(PlatformPathUtils, StreamingFilePathHasEachPlatformsPrefixAndFolder) {
    struct PlatformCase {
        ERuntimePlatform platform;
        std::string dataPath;
        std::string expected;
    };
    const std::vector<PlatformCase> cases = {
        {ERuntimePlatform::WindowsEditor, "C:/Game/Assets", "file://C:/Game/Assets/StreamingAssets/Config/T.bytes"},
        {ERuntimePlatform::OSXEditor, "/Users/me/Game/Assets",
         "file:///Users/me/Game/Assets/StreamingAssets/Config/T.bytes"},
        {ERuntimePlatform::IPhonePlayer, "/var/app/Game.app/Data", "file:///var/app/Game.app/Data/Raw/Config/T.bytes"},
        {ERuntimePlatform::Android, "/data/app/base.apk", "jar:file:///data/app/base.apk!/assets/Config/T.bytes"},
        {ERuntimePlatform::LinuxPlayer, "/opt/lawnshot/assets",
         "file:///opt/lawnshot/assets/StreamingAssets/Config/T.bytes"},
    };
    for (const PlatformCase& testCase : cases) {
        SCOPED_TRACE(testCase.expected);
        EXPECT_EQ(PlatformPathUtils::GetStreamingFilePath("Config/T.bytes", testCase.platform, testCase.dataPath),
                  testCase.expected);
    }
}

TEST(PlatformPathUtils, PersistentFilePathPutsThreeSlashesBeforeThePath) {
    EXPECT_EQ(PlatformPathUtils::GetPersistentFilePath("save/a.json", "home/me/.local/share/lawnshot"),
              "file:///home/me/.local/share/lawnshot/save/a.json");
    EXPECT_EQ(PlatformPathUtils::GetPersistentFilePath("a", ""), "file:////a");
}

// The overloads without a platform or folder take them from runningPlatform and engine::Paths.
TEST(PlatformPathUtils, RunningPlatformIsTheLinuxPlayerOnTheEnginesPaths) {
    EXPECT_EQ(PlatformPathUtils::runningPlatform, ERuntimePlatform::LinuxPlayer);
    EXPECT_EQ(PlatformPathUtils::GetStreamingFilePath("Config/LevelConfig.bytes"),
              "file://" + engine::Paths::StreamingAssetsPath() + "/Config/LevelConfig.bytes");
    const std::string persistent = testing::TempDir() + "lawnshot-platform-paths";
    engine::Paths::SetPersistentDataPath(persistent);
    EXPECT_EQ(PlatformPathUtils::GetPersistentFilePath("x.txt"), "file:///" + persistent + "/x.txt");
    // The path set above outlives the test, so it is replaced before the next one runs. The checks
    // above are EXPECTs, which do not return early, so this line is reached even when one fails.
    engine::Paths::SetPersistentDataPath("");
}
