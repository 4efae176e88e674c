/*
 * Exercises the integer and text store that keeps its values in an SQLite file, from plain round
 * trips to locked, read-only, unreadable and damaged files. Each test starts on an open store in
 * its own temporary folder, and many close and reopen it, because reads are answered from memory
 * and only a reopen shows what reached the file. Prefs is static state shared by the process, so
 * tests that fork close it first. Failures are checked through captured log lines and through what
 * the file holds afterwards.
 */
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/ForeignLock.h"
#include "engine/storage/Paths.h"
#include "engine/storage/TemporaryFolder.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Open(file); }
    // Runs before the fixture's members are destroyed, so the store is closed while its folder is
    // still there.
    void TearDown() override {
        Prefs::Close();
        engine::Paths::SetPersistentDataPath("");
    }

    static void WriteFile(const std::string& path, const std::string& content) {
        // The unnamed stream is flushed and closed at the end of the statement, so the content is
        // on file before the caller goes on.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    /// Runs SQL on the closed store file, as a person editing it by hand would.
    void EditStoreFile(const std::string& sql) {
        // The store loads its values when it opens, so an edit made behind an open store would not
        // be seen; hence close, edit, reopen.
        Prefs::Close();
        sqlite3* connection = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(connection);
        sqlite3_close(connection);
        Prefs::Open(file);
    }

    TemporaryFolder folder;
    // Initialised from folder and so declared after it; in the other order it would use a folder
    // not yet constructed.
    std::string file = folder.File("prefs.sqlite");
};

TEST_F(PrefsTest, IntegersComeBackAsStored) {
    // Includes both ends of the 32-bit range. The default 7 is not among the values, so a lost
    // value cannot pass for a stored one.
    for (int32_t value : {0, 1, -1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        Prefs::SetInt("number", value);
        EXPECT_EQ(Prefs::GetInt("number", 7), value);
    }
}

TEST_F(PrefsTest, TextsComeBackByteForByte) {
    // The explicit length 12 counts "before", the zero byte and "after" (6 + 1 + 5); without it
    // the string would end at the zero byte. The 100000 characters show that a long text is not
    // cut.
    const std::string texts[] = {"", "hello", "Grüße, 草 🌱", std::string("before\0after", 12),
                                 std::string(100000, 'x'), "{\n    \"a\": 1\n}"};
    for (const std::string& text : texts) {
        Prefs::SetString("text", text);
        EXPECT_EQ(Prefs::GetString("text", "default"), text);
    }
}

TEST_F(PrefsTest, MissingKeysGiveTheDefaults) {
    EXPECT_EQ(Prefs::GetInt("missing", 5), 5);
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(Prefs::GetString("missing"), "");
    EXPECT_FALSE(Prefs::HasKey("missing"));
}

TEST_F(PrefsTest, HasKeyAndDeleteKeyCoverBothKinds) {
    Prefs::SetInt("level", 3);
    Prefs::SetString("name", "mower");
    Prefs::SetInt("kept", 1);
    EXPECT_TRUE(Prefs::HasKey("level"));
    EXPECT_TRUE(Prefs::HasKey("name"));

    LogCapture log;
    Prefs::DeleteKey("level");
    Prefs::DeleteKey("name");
    Prefs::DeleteKey("never stored");
    EXPECT_TRUE(log.Lines().empty()) << "deleting a missing key is no error";
    EXPECT_FALSE(Prefs::HasKey("level"));
    EXPECT_FALSE(Prefs::HasKey("name"));
    EXPECT_EQ(Prefs::GetInt("level", -1), -1);
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
}

TEST_F(PrefsTest, DeleteAllRemovesEveryKey) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "two");
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    Prefs::SetInt("a", 3);
    EXPECT_EQ(Prefs::GetInt("a"), 3) << "the store stays usable";
}

// A read of the other kind gives the default and says so, and no text is ever read as a number.
TEST_F(PrefsTest, ReadOfTheOtherKindGivesTheDefault) {
    // Both keys hold the digits 12, one as a number and one as a text, so any silent conversion
    // would show up as a result other than the default.
    Prefs::SetInt("int", 12);
    Prefs::SetString("text", "12");
    LogCapture log;
    EXPECT_EQ(Prefs::GetString("int", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("text", -4), -4);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'int' does not hold a text"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'text' does not hold an integer"), 1);
    EXPECT_EQ(Prefs::GetInt("int"), 12) << "a mismatched read changes nothing";
}

TEST_F(PrefsTest, WritingTheOtherKindReplacesTheValue) {
    Prefs::SetInt("key", 5);
    // A key has one value of one kind: the text takes the integer's place, and an integer read
    // afterwards finds none and gives its default.
    Prefs::SetString("key", "five");
    EXPECT_EQ(Prefs::GetString("key"), "five");
    EXPECT_EQ(Prefs::GetInt("key", -1), -1);
}

// Values put into the file by other hands (too large, fractional, binary) are not the game's own.
TEST_F(PrefsTest, ForeignStoredValuesGiveTheDefaults) {
    // In order: 2 to the power 40, one below the smallest 32-bit integer, a fraction, and a blob.
    // The first two are integers to SQLite, so the store has to check the range and not only the
    // column type; cutting the first to 32 bits would give 0.
    for (const char* value : {"1099511627776", "-2147483649", "1.5", "X'00ff'"}) {
        SCOPED_TRACE(value);
        // The key is still there from the round before, so a plain INSERT could clash with it.
        EditStoreFile(std::string("INSERT OR REPLACE INTO prefs VALUES ('edited', ") + value + ")");
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt("edited", 9), 9);
        EXPECT_EQ(Prefs::GetString("edited", "d"), "d");
        // One warning for each of the two reads: a number out of range is neither a usable integer
        // nor a text.
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
    }
}

TEST_F(PrefsTest, KeysAndValuesWithSqlTextAreStoredLiterally) {
    // Covers quotes, an injected statement, LIKE wildcards and a parameter mark. The last two keys
    // both begin with "nul" and a zero byte, so a store that cut keys there would merge them and
    // the later value would replace the earlier. Their lengths, 10 and 9, count that byte.
    const std::string keys[] = {"it's", "\"quoted\"", "'; DROP TABLE prefs; --", "a%", "_", "?1",
                                std::string("nul\0inside", 10), std::string("nul\0other", 9)};
    for (size_t i = 0; i < std::size(keys); ++i) Prefs::SetString(keys[i], keys[i] + " value");
    Prefs::SetInt("plain", 1);
    // The reopen makes the checks below read what the file kept, not what memory still held.
    Prefs::Close();
    Prefs::Open(file);
    for (const std::string& key : keys) EXPECT_EQ(Prefs::GetString(key), key + " value") << key;
    EXPECT_EQ(Prefs::GetInt("plain"), 1);
    // As a LIKE pattern "a_" would match the stored key "a%".
    EXPECT_FALSE(Prefs::HasKey("a_")) << "no pattern matching on keys";
}

TEST_F(PrefsTest, ValuesSurviveCloseAndOpen) {
    Prefs::SetInt("Level_Index_Key", 17);
    Prefs::SetString("name", "lawn");
    Prefs::Close();
    EXPECT_EQ(Prefs::Path(), "");
    Prefs::Open(file);
    EXPECT_EQ(Prefs::Path(), file);
    EXPECT_EQ(Prefs::GetInt("Level_Index_Key"), 17);
    EXPECT_EQ(Prefs::GetString("name"), "lawn");
}

// A saved value is on disk when SetInt returns: a process killed right after it loses nothing.
TEST_F(PrefsTest, ValueSurvivesAProcessKilledRightAfterSaving) {
    Prefs::Close();  // the child opens its own connection; none may cross the fork
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Prefs::Open(file);
        Prefs::SetInt("Level_Index_Key", 23);
        // SIGKILL cannot be caught, so neither Close nor any destructor or exit handler runs in
        // the child; only what SetInt had already written can survive.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells the intended kill apart from a child that ended in some other way.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetInt("Level_Index_Key"), 23);
}

// The bug this guards against: a read that met the lock gave the default (level 1), the game took
// it for the player's level, and its next save overwrote the real one (a committed 8 became 2).
TEST_F(PrefsTest, ReadsWhileAnotherProgramLocksTheFileGiveTheStoredValues) {
    // The stored 8 differs from the default 1 used in the reads below, so a read that fell back to
    // the default would be noticed.
    Prefs::SetInt("Level_Index_Key", 8);
    Prefs::SetString("settings", "{\"volume\": 1}");
    Prefs::Close();
    // The limit on waiting is given at open, hence the reopen; 1 ms lets the save below give up at
    // once. The foreign lock comes after it, since opening needs the file as well.
    Prefs::Open(file, {.perSave = std::chrono::milliseconds(1)});
    ForeignLock lock(file);

    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("Level_Index_Key", 1), 8);
    EXPECT_TRUE(Prefs::HasKey("settings"));
    EXPECT_EQ(Prefs::GetString("settings"), "{\"volume\": 1}");
    EXPECT_TRUE(log.Lines().empty()) << "a read does not touch the file";

    Prefs::SetInt("Level_Index_Key", 9);
    EXPECT_EQ(log.Count(LogLevel::Error, "Prefs: cannot save 'Level_Index_Key' (database is locked)"), 1);
    EXPECT_EQ(Prefs::GetInt("Level_Index_Key", 1), 9) << "the unsaved value holds for this run";

    lock.Release();
    // A third value, not the 9 that failed, so the check after the reopen shows that this very
    // save reached the file.
    Prefs::SetInt("Level_Index_Key", 10);
    Prefs::Close();
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetInt("Level_Index_Key", 1), 10);
}

/// The file's change counter (bytes 24 to 27 of an SQLite file, big-endian), which every write
/// transaction moves on.
uint32_t ChangeCounter(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(24);
    unsigned char bytes[4] = {};
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    // Each byte is widened to an unsigned 32-bit value before the shift; as a plain int, a first
    // byte of 128 or more would not fit after moving 24 bits. Bytes 0, 0, 1, 2 give 256 + 2 = 258.
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// Each save is a transaction synced to the disk, and the boot sets the same settings at every
// start: a value the file already holds is not written again.
TEST_F(PrefsTest, SettingTheValueAKeyHoldsWritesNothing) {
    Prefs::SetInt("Sound_Mute_Settings_Key", 0);
    Prefs::SetString("name", "lawn");
    // Taken after the first save of both keys, so any later difference comes from a further write.
    const uint32_t written = ChangeCounter(file);
    Prefs::SetInt("Sound_Mute_Settings_Key", 0);
    Prefs::SetString("name", "lawn");
    EXPECT_EQ(ChangeCounter(file), written) << "the same values again";

    Prefs::Close();
    Prefs::Open(file);
    Prefs::SetString("name", "lawn");
    // The comparison must also work with values loaded at open, not just with those set in this
    // run. The unchanged counter shows as well that closing and opening write nothing.
    EXPECT_EQ(ChangeCounter(file), written) << "a value read from the file";

    // The kind is part of the comparison: if 0 and "0" counted as equal, the save would be skipped
    // and the key would stay an integer.
    Prefs::SetString("Sound_Mute_Settings_Key", "0");
    EXPECT_NE(ChangeCounter(file), written) << "a text where an integer of the same digits was";
    Prefs::Close();
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetString("Sound_Mute_Settings_Key"), "0");
}

// A value whose save failed holds for the run; set again once the file can be written, it is saved.
TEST_F(PrefsTest, AValueWhoseSaveFailedIsSavedWhenSetAgain) {
    Prefs::Close();
    Prefs::Open(file, {.perSave = std::chrono::milliseconds(1)});
    {
        ForeignLock lock(file);
        LogCapture log;
        Prefs::SetInt("Level_Index_Key", 9);
        EXPECT_EQ(log.Count(LogLevel::Error, "Prefs: cannot save 'Level_Index_Key' (database is locked)"), 1);
    }
    // Memory already holds 9 from the failed save, so skipping on an equal value in memory alone
    // would lose it for good. The store has to know that the file does not have it yet.
    Prefs::SetInt("Level_Index_Key", 9);
    Prefs::Close();
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetInt("Level_Index_Key", 1), 9);
}

// A lock held when the store opens is waited for, with a warning that says so; the store then
// opens on the file as usual.
TEST_F(PrefsTest, AFileLockedAtOpenIsWaitedFor) {
    Prefs::SetInt("Level_Index_Key", 8);
    Prefs::Close();
    LogCapture log;
    // Two flags order the threads: locked keeps Open from starting before the lock exists, and
    // opened lets the other thread finish if the expected warning does not come, so that join
    // cannot hang.
    std::atomic<bool> locked = false;
    std::atomic<bool> opened = false;
    std::thread otherProgram([&] {
        // The lock belongs to this thread's scope and is rolled back when the lambda ends, soon
        // after the warning was seen; that is what lets the waiting Open go on.
        ForeignLock lock(file);
        locked = true;
        // Held until the store says it waits (or has given up without saying so).
        while (!opened && log.Count(LogLevel::Warning, "is locked by another program; waiting up to 15 s") == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    while (!locked) std::this_thread::yield();
    Prefs::Open(file);
    opened = true;
    otherProgram.join();

    // No limits were passed to Open, so the 15 s is the default wait.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Prefs: " + file + " is locked by another program; waiting up to 15 s"), 1);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_EQ(Prefs::Path(), file);
    EXPECT_EQ(Prefs::GetInt("Level_Index_Key", 1), 8);
}

// A lock that outlasts the wait leaves the file as it is: the run keeps its values in memory and
// the stored ones are there for the next run.
TEST_F(PrefsTest, AFileStillLockedAfterTheWaitIsLeftAsItIs) {
    Prefs::SetInt("Level_Index_Key", 8);
    Prefs::Close();
    {
        ForeignLock lock(file);
        LogCapture log;
        // 20 ms stands in for the long default wait and appears in the warning as 0.02 s.
        Prefs::Open(file, {.atOpen = std::chrono::milliseconds(20)});
        EXPECT_EQ(log.Count(LogLevel::Warning, "is locked by another program; waiting up to 0.02 s"), 1);
        // Compares the whole list, so a second error line would fail the test too.
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{"Prefs: cannot open store " + file +
                                           " (it stayed locked by another program); the file is left as it is; "
                                           "values are kept in memory only until exit"});
        EXPECT_EQ(Prefs::Path(), "");
        // Kept in memory only. The final check expects 8, so this 2 must not reach the file, not
        // even through Close after the lock has gone.
        Prefs::SetInt("Level_Index_Key", 2);
        EXPECT_EQ(Prefs::GetInt("Level_Index_Key"), 2);
    }
    Prefs::Close();
    // A locked file is not a damaged one, so it must not be moved aside.
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetInt("Level_Index_Key", 1), 8);
}

/// Runs `scenario` in a child process without the rights of the superuser (tests may run as root,
/// whom file permissions do not stop), and returns what it reported: empty for success.
std::string RunWithoutPrivileges(const std::string& folder, const std::function<std::string()>& scenario) {
    // The child's findings come back as text through the pipe, because a gtest failure recorded in
    // the child would be lost with it. What the scenario does to Prefs also stays in the child's
    // copy of the process. Callers close the store first so that no SQLite connection crosses the
    // fork.
    int report[2];
    if (pipe(report) != 0) return "no pipe";
    pid_t child = fork();
    if (child == -1) return "no fork";
    if (child == 0) {
        close(report[0]);
        std::string result;
        constexpr uid_t nobody = 65534;
        // The order matters: the folder is handed over while the process is still root, and the
        // group is changed before the user, since after setuid the process may no longer change
        // its group. Only the folder changes owner; the store file keeps its own owner and
        // permissions.
        if (geteuid() == 0 && (chown(folder.c_str(), nobody, nobody) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
            result = "cannot drop the superuser's rights";
        } else {
            result = scenario();
        }
        ssize_t written = write(report[1], result.data(), result.size());
        // Leaves without unwinding, so the child does not run the fixture's destructors or go on
        // with the remaining tests. A report that was not fully written gives status 1.
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    // While the parent kept its own write end open, the read loop would not see the end of the
    // report.
    close(report[1]);
    std::string result;
    char buffer[512];
    ssize_t count;
    while ((count = read(report[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<size_t>(count));
    close(report[0]);
    // Waited for only after the pipe is drained: a child with a report larger than the pipe's
    // buffer would block in write, and waiting first would hang both.
    int status = 0;
    waitpid(child, &status, 0);
    // Catches a child that crashed before it could report, whose empty text would otherwise read
    // as success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += " (the child process failed)";
    return result;
}

// A good store behind a permission problem is never moved aside: that lost the player's progress
// on every later run. A read-only one still gives its values.
TEST_F(PrefsTest, AReadOnlyStoreGivesItsValuesAndSavesNothing) {
    Prefs::SetInt("Level_Index_Key", 8);
    Prefs::Close();
    // Read permission for owner, group and others, so the child can read the file whichever user
    // it runs as, but write for none.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadFile(file);
    const std::string problems = RunWithoutPrivileges(folder.Path().string(), [&]() -> std::string {
        LogCapture log;
        Prefs::Open(file);
        std::string found;
        // The message has to be there once and be the only line of any level.
        if (log.Count(LogLevel::Error, "Prefs: " + file + " is read-only; the game goes on with its stored values, "
                                       "but saves are off until exit") != 1 ||
            log.Lines().size() != 1) {
            found += "not one line saying saves are off; ";
        }
        if (Prefs::GetInt("Level_Index_Key", 1) != 8) found += "the stored level was not read; ";
        Prefs::SetInt("Level_Index_Key", 9);
        if (Prefs::GetInt("Level_Index_Key", 1) != 9) found += "a change did not hold for the run; ";
        // Still the one line from opening: saves are known to be off, so a change does not add an
        // error each time.
        if (log.Lines().size() != 1) found += "a change was reported; ";
        if (!Prefs::Path().empty()) found += "the store claims a file; ";
        Prefs::Close();
        return found;
    });
    EXPECT_EQ(problems, "");
    EXPECT_EQ(ReadFile(file), before) << "nothing was saved";
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
}

TEST_F(PrefsTest, AStoreThatCannotBeReadForItsPermissionsIsLeftAlone) {
    Prefs::SetInt("Level_Index_Key", 8);
    Prefs::Close();
    fs::permissions(file, fs::perms::none);
    const std::string before = ReadFile(file);
    const std::string problems = RunWithoutPrivileges(folder.Path().string(), [&]() -> std::string {
        LogCapture log;
        Prefs::Open(file);
        std::string found;
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        if (errors.size() != 1 || !errors[0].starts_with("Prefs: cannot open store " + file + " (") ||
            !errors[0].ends_with("; the file is left as it is; values are kept in memory only until exit")) {
            found += "not the one line saying the file is left alone: " + (errors.empty() ? "" : errors[0]) + "; ";
        }
        // The 8 is in the file but cannot be read, so the default 1 is the right answer here.
        if (Prefs::GetInt("Level_Index_Key", 1) != 1) found += "a value came from nowhere; ";
        Prefs::Close();
        return found;
    });
    EXPECT_EQ(problems, "");
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
    // Access is given back so that the parent can open the same file and find the 8 untouched.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetInt("Level_Index_Key", 1), 8);
}

// One way for a file to be unusable: make puts it at the given path, which the test has emptied
// beforehand.
struct BadStore {
    const char* name;
    void (*make)(const std::string& file);
};

const BadStore badStores[] = {
    {"text", [](const std::string& file) { std::ofstream(file) << "this is no database\n"; }},
    {"damaged database",
     [](const std::string& file) {
         // The 16 bytes every SQLite file starts with, closing zero byte included, then 4080 bytes
         // of filler: 4096 in all. The start looks right, so the damage shows only when more than
         // the header is read.
         std::ofstream(file, std::ios::binary) << std::string("SQLite format 3\0", 16) << std::string(4080, '\x5a');
     }},
    {"database of another program",
     [](const std::string& file) {
         sqlite3* connection = nullptr;
         sqlite3_open(file.c_str(), &connection);
         // A sound database whose prefs table has other columns. SQLite opens it without
         // complaint, so the store has to check the table's shape itself.
         sqlite3_exec(connection, "CREATE TABLE prefs (name TEXT, amount REAL)", nullptr, nullptr, nullptr);
         sqlite3_close(connection);
     }},
    {"folder", [](const std::string& file) { fs::create_directory(file); }},
};

TEST_F(PrefsTest, UnusableFileIsMovedAsideAndAFreshStoreStarted) {
    for (const BadStore& bad : badStores) {
        SCOPED_TRACE(bad.name);
        // Each round clears the store and the copy moved aside in the round before, so the new
        // copy is again number 1. remove_all is needed because either can be a folder.
        Prefs::Close();
        fs::remove_all(file);
        fs::remove_all(file + ".corrupt-1");
        bad.make(file);
        // A folder has no bytes to compare, so for it only the existence of the moved copy is
        // checked.
        std::string original = fs::is_regular_file(file) ? ReadFile(file) : "";

        LogCapture log;
        Prefs::Open(file);
        std::string aside = file + ".corrupt-1";
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "found at open, before any use";
        std::string line = log.Texts(LogLevel::Error)[0];
        // The space matters: the moved copy's path begins with the file's own, so without it the
        // copy's name alone would satisfy the check.
        EXPECT_NE(line.find(file + " "), std::string::npos) << line;
        EXPECT_NE(line.find(aside), std::string::npos) << line;
        EXPECT_TRUE(fs::exists(aside));
        if (!original.empty()) {
            EXPECT_EQ(ReadFile(aside), original);
        }

        EXPECT_EQ(Prefs::Path(), file);
        Prefs::SetInt("after", 4);
        Prefs::Close();
        Prefs::Open(file);
        EXPECT_EQ(Prefs::GetInt("after"), 4) << "the fresh store is a file";
        // Still the one error from the first open, so the fresh store was accepted when it was
        // opened again.
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    }
}

TEST_F(PrefsTest, LaterCorruptionKeepsEarlierMovedAsideCopies) {
    int copy = 0;
    for (const char* content : {"first garbage", "second garbage", "third garbage"}) {
        Prefs::Close();
        // Overwrites the fresh store that the round before left in place, so every round damages
        // the same path and needs the next free number: 1, 2, then 3.
        WriteFile(file, content);
        LogCapture log;
        Prefs::Open(file);
        const std::string aside = file + ".corrupt-" + std::to_string(++copy);
        EXPECT_EQ(log.Count(LogLevel::Error, "moved it to " + aside + " and started a fresh store"), 1) << content;
    }
    // Checked after all rounds, so a later move that overwrote an earlier copy would show here.
    EXPECT_EQ(ReadFile(file + ".corrupt-1"), "first garbage");
    EXPECT_EQ(ReadFile(file + ".corrupt-2"), "second garbage");
    EXPECT_EQ(ReadFile(file + ".corrupt-3"), "third garbage");
}

// SQLite replays a hot journal into whatever file has the matching name, so one left beside a
// store it could not even read (here a folder) must not stay for the fresh store to inherit.
TEST_F(PrefsTest, LeftOverJournalMovesAsideWithItsFile) {
    Prefs::Close();
    fs::remove(file);
    fs::create_directory(file);
    WriteFile(file + "-journal", "journal of the garbage");
    LogCapture log;
    Prefs::Open(file);
    EXPECT_EQ(log.Count(LogLevel::Error, "moved it to " + file + ".corrupt-1 and started a fresh store"), 1);
    EXPECT_FALSE(fs::exists(file + "-journal"));
    // The journal takes the moved file's new name plus "-journal", so the two stay a pair.
    EXPECT_EQ(ReadFile(file + ".corrupt-1-journal"), "journal of the garbage");
    Prefs::SetInt("key", 1);
    EXPECT_EQ(Prefs::GetInt("key"), 1);
}

TEST_F(PrefsTest, StoreThatCannotBeCreatedKeepsValuesInMemory) {
    // A plain file stands where a folder would be needed, so creating the store fails even for
    // root, whom missing permissions would not stop.
    WriteFile(folder.File("plain-file"), "x");
    std::string impossible = folder.File("plain-file/prefs.sqlite");
    LogCapture log;
    Prefs::Open(impossible);
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot open store " + impossible), 1);
    // The fixture's store was open until now; the empty path shows that the failed open did not
    // leave it in use.
    EXPECT_EQ(Prefs::Path(), "");
    Prefs::SetInt("key", 8);
    EXPECT_EQ(Prefs::GetInt("key"), 8);
}

TEST_F(PrefsTest, FirstUseWithoutOpenOpensTheDefaultStore) {
    Prefs::Close();
    // Set before the first use, so the default store lands in the temporary folder and not in the
    // user's own data.
    engine::Paths::SetPersistentDataPath(folder.File("data"));
    // Nothing has opened a store since Close; this call does it, and the data folder is created on
    // the way.
    Prefs::SetInt("key", 2);
    EXPECT_EQ(Prefs::Path(), folder.File("data/prefs.sqlite"));
    EXPECT_TRUE(fs::is_regular_file(folder.File("data/prefs.sqlite")));
}

}  // namespace
