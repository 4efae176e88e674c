// The data folder lock: one holder per folder while it lives, free again once it is released or
// its process is killed, and a refusal that names the folder and the holder.
#include "engine/storage/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/TemporaryFolder.h"

namespace {

using engine::DataFolderLock;
using engine::LogCapture;
using engine::LogLevel;

/// A child process that takes the lock of a folder and then waits to be killed.
class LockingChild {
public:
    // Returns only after the child has tried to take the lock: the child sends one byte through
    // the pipe and the parent blocks on reading it. Without that wait a test could ask for the
    // folder before the child holds it.
    explicit LockingChild(const std::string& folder) {
        int ready[2];
        // No child exists yet at this point, so pid_ stays -1 and the destructor has nothing to
        // kill.
        if (pipe(ready) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            std::optional<DataFolderLock> lock = DataFolderLock::Acquire(folder);
            // An engaged result is not enough: Acquire can also return a lock that holds nothing,
            // and that counts as 'n' here.
            const char answer = lock && lock->held() ? 'y' : 'n';
            if (write(ready[1], &answer, 1) != 1) _exit(1);
            // The loop keeps the lock object in scope until the kill, so its destructor does not
            // run in the child.
            for (;;) pause();
        }
        // With the parent's write end closed, a child that dies without answering, or a failed
        // fork, makes the read return 0 instead of blocking, and locked_ stays false.
        close(ready[1]);
        char answer = 'n';
        locked_ = read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
    }
    ~LockingChild() { Kill(); }
    LockingChild(const LockingChild&) = delete;
    LockingChild& operator=(const LockingChild&) = delete;

    bool locked() const { return locked_; }
    pid_t pid() const { return pid_; }
    /// Kills the child the way a crash or `kill -9` ends a game: no destructor runs.
    void Kill() {
        // Makes a second call, such as the destructor's after an explicit Kill, do nothing. It
        // also matters for -1, which kill() takes as every process the caller may signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        // Waits until the child is really gone, so a test may ask for the folder straight after
        // Kill.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool locked_ = false;
};

class DataFolderLockTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    // Built from folder, so it has to be declared after it.
    const std::string data = folder.Path().string();
};

}  // namespace

TEST_F(DataFolderLockTest, ASecondLockFailsWhileTheFirstIsHeldAndSucceedsAfterItsRelease) {
    std::optional<DataFolderLock> first = DataFolderLock::Acquire(data);
    ASSERT_TRUE(first && first->held());

    LogCapture log;
    // The refusal holds inside one process too, and the holder named is then this very process.
    EXPECT_FALSE(DataFolderLock::Acquire(data).has_value());
    EXPECT_EQ(log.Count(LogLevel::Error, "The data folder " + data + " is in use by another game (process " +
                                             std::to_string(getpid()) + ")"),
              1);

    first.reset();
    std::optional<DataFolderLock> second = DataFolderLock::Acquire(data);
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->held());
    EXPECT_TRUE(std::filesystem::exists(folder.File(DataFolderLock::FileName)));
}

TEST_F(DataFolderLockTest, AMovedLockKeepsTheFolderUntilItsLastOwnerGoes) {
    std::optional<DataFolderLock> moved;
    {
        std::optional<DataFolderLock> original = DataFolderLock::Acquire(data);
        ASSERT_TRUE(original.has_value());
        // Leaving the block destroys the moved-from lock while the moved one lives on; that
        // destructor must not give the folder up.
        moved.emplace(std::move(*original));
    }
    LogCapture log;
    EXPECT_FALSE(DataFolderLock::Acquire(data).has_value()) << "the moved-from lock released nothing";
    EXPECT_EQ(log.Count(LogLevel::Error, "The data folder " + data + " is in use by another game"), 1);
    moved.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(data).has_value());
}

TEST_F(DataFolderLockTest, OtherFoldersAreNotLocked) {
    TemporaryFolder other;
    std::optional<DataFolderLock> first = DataFolderLock::Acquire(data);
    std::optional<DataFolderLock> second = DataFolderLock::Acquire(other.Path().string());
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->held() && second->held());
}

TEST_F(DataFolderLockTest, AFolderHeldByAnotherProcessIsRefusedUntilThatProcessIsKilled) {
    LockingChild child(data);
    ASSERT_TRUE(child.locked());

    LogCapture log;
    EXPECT_FALSE(DataFolderLock::Acquire(data).has_value());
    EXPECT_EQ(log.Count(LogLevel::Error, "in use by another game (process " + std::to_string(child.pid()) + ")"), 1);

    child.Kill();
    std::optional<DataFolderLock> after = DataFolderLock::Acquire(data);
    ASSERT_TRUE(after.has_value()) << "a killed holder leaves the lock file behind, but not the lock";
    EXPECT_TRUE(after->held());
}

TEST_F(DataFolderLockTest, ALockFileThatCannotBeMadeIsAWarningAndALockThatHoldsNothing) {
    // The unnamed stream closes at the end of the statement, so the file exists before Acquire. A
    // path below a plain file cannot be created, whatever rights the test runs with.
    std::ofstream(folder.File("plain-file")) << "not a folder";
    const std::string notAFolder = folder.File("plain-file");

    LogCapture log;
    std::optional<DataFolderLock> lock = DataFolderLock::Acquire(notAFolder);
    // An empty result means another holder has the folder; a result whose held() is false means no
    // lock could be made at all. Callers have to tell the two apart.
    ASSERT_TRUE(lock.has_value()) << "the game runs on without the lock";
    EXPECT_FALSE(lock->held());
    EXPECT_EQ(log.Count(LogLevel::Warning, "DataFolderLock: cannot lock " + notAFolder + "/lawnshot.lock"), 1);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}
