/*
 * Checks how the engine picks its folders from explicit settings, environment variables and
 * built-in fallbacks. Each test sets the variables it depends on through a scoped guard that puts
 * the old values back, and works inside a temporary folder where it expects folders to be created.
 * The path settings are static and outlive a test, so the fixture resets them afterwards. A table
 * of getters runs the same cases over the persistent and the cache folder.
 */
#include "engine/storage/Paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "engine/storage/TemporaryFolder.h"

namespace {

using engine::Paths;
namespace fs = std::filesystem;

/// Sets or unsets an environment variable for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // Copies the old text before setenv or unsetenv can invalidate the pointer getenv gave.
        // The optional stays empty for a variable that was not set, so the destructor can unset it
        // again instead of leaving it set to nothing.
        if (const char* old = getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Paths::SetPersistentDataPath("");
        Paths::SetDataPath("");
    }
    TemporaryFolder folder;
};

// Both user folders follow the XDG base-directory rules, with the same fallbacks.
struct UserFolderCase {
    const char* name;
    std::string (*get)();
    const char* variable;
    const char* homeFallback;
};

const UserFolderCase userFolders[] = {
    {"persistent data", &Paths::PersistentDataPath, "XDG_DATA_HOME", ".local/share"},
    {"temporary cache", &Paths::TemporaryCachePath, "XDG_CACHE_HOME", ".cache"},
};

TEST_F(PathsTest, UserFoldersFollowTheXdgRulesAndAreCreated) {
    const std::string home = folder.File("home");
    const std::string xdg = folder.File("xdg");
    for (const UserFolderCase& user : userFolders) {
        struct Setting {
            const char* value;
            std::string expected;
        };
        // The first row expects the variable's own folder, the other rows the fallback: for
        // persistent data that is home + "/.local/share/lawnshot".
        const Setting settings[] = {
            {xdg.c_str(), xdg + "/lawnshot"},
            {nullptr, home + "/" + user.homeFallback + "/lawnshot"},
            {"", home + "/" + user.homeFallback + "/lawnshot"},
            {"relative/folder", home + "/" + user.homeFallback + "/lawnshot"},  // relative: ignored
        };
        for (const Setting& setting : settings) {
            SCOPED_TRACE(std::string(user.name) + " with " + user.variable + "=" +
                         (setting.value ? setting.value : "(unset)"));
            // HOME is redirected as well, so the fallback rows create their folders inside the
            // temporary folder and not in the real home.
            ScopedVariable homeVariable("HOME", home.c_str());
            ScopedVariable xdgVariable(user.variable, setting.value);
            // Removes what an earlier row created, since several rows share one expected folder;
            // only then does the directory check prove that this call made it.
            fs::remove_all(setting.expected);
            EXPECT_EQ(user.get(), setting.expected);
            EXPECT_TRUE(fs::is_directory(setting.expected));
        }
    }
}

TEST_F(PathsTest, DataDirOptionReplacesThePersistentFolder) {
    // Gives the fallback a known place, so the last check can tell that the chosen folder no
    // longer applies.
    ScopedVariable xdgVariable("XDG_DATA_HOME", folder.File("xdg").c_str());
    Paths::SetPersistentDataPath(folder.File("chosen/data/"));
    EXPECT_EQ(Paths::PersistentDataPath(), folder.File("chosen/data")) << "no trailing slash";
    EXPECT_TRUE(fs::is_directory(folder.File("chosen/data")));
    Paths::SetPersistentDataPath("");
    EXPECT_EQ(Paths::PersistentDataPath(), folder.File("xdg") + "/lawnshot");
}

TEST_F(PathsTest, DataPathPrefersTheSetFolderThenTheEnvironmentThenTheBuiltDataBesideTheExecutable) {
    {
        ScopedVariable assets("LAWNSHOT_ASSETS", nullptr);
        // The build writes the packaged data, generated tables included, beside its bin/ folder.
        EXPECT_TRUE(fs::is_regular_file(Paths::DataPath() + "/Scenes/Boot.json")) << Paths::DataPath();
        EXPECT_TRUE(fs::is_regular_file(Paths::StreamingAssetsPath() + "/Config/LevelConfig.bytes"));
        // The executable's path is read from /proc, and both sides are made canonical because
        // either may contain ".." or symbolic links and still name the same folder.
        EXPECT_EQ(fs::weakly_canonical(Paths::DataPath()),
                  fs::weakly_canonical(fs::read_symlink("/proc/self/exe").parent_path() / "../share/lawnshot/assets"));
    }
    ScopedVariable assets("LAWNSHOT_ASSETS", "/opt/lawnshot/assets");
    EXPECT_EQ(Paths::DataPath(), "/opt/lawnshot/assets");
    // The variable is still set here, so this shows the set folder winning over it; once the
    // setting is cleared below, the variable's folder is back.
    Paths::SetDataPath("/packaged/assets");
    EXPECT_EQ(Paths::DataPath(), "/packaged/assets");
    EXPECT_EQ(Paths::StreamingAssetsPath(), "/packaged/assets/StreamingAssets");
    Paths::SetDataPath("");
    EXPECT_EQ(Paths::StreamingAssetsPath(), "/opt/lawnshot/assets/StreamingAssets");
}

}  // namespace
