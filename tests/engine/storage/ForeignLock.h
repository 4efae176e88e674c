#pragma once
// Another program's connection to a preference store file that holds an exclusive lock on it while
// alive, as an SQLite shell inside a transaction or a backup tool does; used by the tests of what
// the store and its callers do while the file is locked.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

class ForeignLock {
public:
    explicit ForeignLock(const std::string& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &connection_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(connection_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(connection_);
    }
    ~ForeignLock() { Release(); }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;

    /// Ends the lock before the object goes.
    void Release() {
        if (!connection_) return;
        sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(connection_);
        connection_ = nullptr;
    }

private:
    sqlite3* connection_ = nullptr;
};
