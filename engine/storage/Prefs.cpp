#include "engine/storage/Prefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct ConnectionCloser {
    // close_v2 waits for statements still alive, so members may be destroyed in any order.
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The value column has no declared type, so SQLite keeps each value's kind (INTEGER or TEXT) as
// it was bound: that is how an integer read of a text value is told apart.
constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

/// An open store: the connection and every statement the functions need, prepared at open so a
/// file that is not our store is found out then and not on first use.
struct Store {
    Connection connection;
    Statement select;
    Statement replace;
    Statement remove;
    Statement removeAll;
    std::string path;  // empty when values are kept in memory only
};

/// Why a file could not be opened as a store.
struct Failure {
    std::string reason;
    bool fileIsUnusable;  // the file itself is at fault (moving it aside helps), not the moment
};

struct State {
    std::mutex mutex;
    std::unique_ptr<Store> store;
};

State& GetState() {
    static State state;
    return state;
}

/// Whether a failure means the file's content or kind is wrong. Other troubles (busy, I/O, out of
/// memory or of file handles) pass, and a good store must not be moved aside for them.
bool IsFileFault(sqlite3* connection, int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_READONLY:
        case SQLITE_ERROR:  // the file is a database, but not one with our table
            return true;
        case SQLITE_CANTOPEN: {
            int cause = connection != nullptr ? sqlite3_system_errno(connection) : 0;
            return cause == EACCES || cause == EPERM || cause == EISDIR;
        }
        default:
            return false;
    }
}

Failure FailureOf(sqlite3* connection, int code) {
    return {connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code), IsFileFault(connection, code)};
}

std::optional<Failure> Prepare(sqlite3* connection, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v3(connection, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (code != SQLITE_OK) return FailureOf(connection, code);
    return std::nullopt;
}

/// Integrity is checked page by page: a store holds a few keys, so this costs next to nothing and
/// catches damage that a look at the schema alone would only meet on a later read.
std::optional<Failure> CheckIntegrity(sqlite3* connection) {
    Statement check;
    if (auto failure = Prepare(connection, "PRAGMA quick_check(1)", check)) return failure;
    int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return FailureOf(connection, code);
    auto verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string(verdict) != "ok") {
        return Failure{"integrity check failed: " + std::string(verdict ? verdict : "no verdict"), true};
    }
    return std::nullopt;
}

/// Opens `target` (a file path, or ":memory:") as a store.
std::unique_ptr<Store> Connect(const std::string& target, std::optional<Failure>& failure) {
    auto store = std::make_unique<Store>();
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    store->connection.reset(raw);
    sqlite3* connection = raw;
    if (code != SQLITE_OK) {
        failure = FailureOf(connection, code);
        return nullptr;
    }
    // A write-protected file opens read-only without complaint; every save would then fail.
    if (sqlite3_db_readonly(connection, "main") == 1) {
        failure = Failure{"the file is read-only", true};
        return nullptr;
    }
    // Another instance of the game may hold the lock for the moment of its own write.
    sqlite3_busy_timeout(connection, 2000);
    failure = CheckIntegrity(connection);
    if (!failure) {
        code = sqlite3_exec(connection, schema, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) failure = FailureOf(connection, code);
    }
    if (!failure) failure = Prepare(connection, "SELECT value FROM prefs WHERE key = ?1", store->select);
    if (!failure) {
        failure = Prepare(connection, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", store->replace);
    }
    if (!failure) failure = Prepare(connection, "DELETE FROM prefs WHERE key = ?1", store->remove);
    if (!failure) failure = Prepare(connection, "DELETE FROM prefs", store->removeAll);
    if (failure) return nullptr;
    if (target != ":memory:") store->path = target;
    return store;
}

/// The first "<file>.corrupt-<n>" that names nothing yet, so an earlier moved-aside copy is kept.
std::string FreeAsideName(const std::string& file) {
    for (int n = 1;; ++n) {
        std::string candidate = file + ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error))) return candidate;
    }
}

/// Moves the file and its journal aside. A left-over journal must go with it: SQLite would
/// otherwise replay it into the fresh store.
bool MoveAside(const std::string& file, const std::string& aside, std::string& error) {
    std::error_code code;
    fs::rename(file, aside, code);
    if (code) {
        error = code.message();
        return false;
    }
    for (const char* sidecar : {"-journal", "-wal", "-shm"}) {
        fs::rename(file + sidecar, aside + sidecar, code);
    }
    return true;
}

std::unique_ptr<Store> MemoryStore() {
    std::optional<Failure> failure;
    return Connect(":memory:", failure);
}

void OpenLocked(State& state, const std::string& filePath) {
    state.store.reset();
    std::error_code ignored;  // a folder that cannot be made shows as a failure to open below
    fs::create_directories(fs::path(filePath).parent_path(), ignored);

    std::optional<Failure> failure;
    state.store = Connect(filePath, failure);
    if (state.store) return;

    std::error_code error;
    bool fileExists = fs::exists(fs::symlink_status(filePath, error));
    if (failure->fileIsUnusable && fileExists) {
        std::string aside = FreeAsideName(filePath);
        std::string moveError;
        if (MoveAside(filePath, aside, moveError)) {
            Log::Error("Prefs: " + filePath + " is not a usable store (" + failure->reason + "); moved it to " +
                       aside + " and started a fresh store");
            state.store = Connect(filePath, failure);
            if (state.store) return;
        } else {
            failure->reason += "; moving it to " + aside + " failed: " + moveError;
        }
    }
    Log::Error("Prefs: cannot open store " + filePath + " (" + failure->reason +
               "); values are kept in memory only until exit");
    state.store = MemoryStore();
}

/// The open store, opening the default one on first use.
Store& Current(State& state) {
    if (!state.store) OpenLocked(state, Paths::PersistentDataPath() + "/prefs.sqlite");
    return *state.store;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

/// Runs a statement that returns no rows and logs a failure; `action` names the call.
void Execute(Store& store, sqlite3_stmt* statement, const std::string& action) {
    int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        Log::Error("Prefs: cannot " + action + ": " + std::string(sqlite3_errmsg(store.connection.get())));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

/// Reads the value of `key` with `read` while the statement is on its row; false if missing.
template <typename Read>
bool Select(Store& store, const std::string& key, Read read) {
    sqlite3_stmt* statement = store.select.get();
    BindText(statement, 1, key);
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        read(statement);
    } else if (code != SQLITE_DONE) {
        Log::Error("Prefs: cannot read '" + key + "': " + std::string(sqlite3_errmsg(store.connection.get())));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_ROW;
}

}  // namespace

void Prefs::Open(const std::string& filePath) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    OpenLocked(state, filePath);
}

void Prefs::Close() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.store.reset();
}

std::string Prefs::Path() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.store ? state.store->path : "";
}

int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    int32_t result = defaultValue;
    Select(Current(state), key, [&](sqlite3_stmt* statement) {
        // The kind must be asked first: reading a value converts it and makes its kind unknown.
        bool isInteger = sqlite3_column_type(statement, 0) == SQLITE_INTEGER;
        sqlite3_int64 value = isInteger ? sqlite3_column_int64(statement, 0) : 0;
        // A value outside 32 bits can only come from editing the file by hand.
        if (isInteger && value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
            result = static_cast<int32_t>(value);
        } else {
            Log::Warning("Prefs: '" + key + "' does not hold an integer; using the default");
        }
    });
    return result;
}

void Prefs::SetInt(const std::string& key, int32_t value) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Store& store = Current(state);
    sqlite3_stmt* statement = store.replace.get();
    BindText(statement, 1, key);
    sqlite3_bind_int64(statement, 2, value);
    Execute(store, statement, "save '" + key + "'");
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::string result = defaultValue;
    Select(Current(state), key, [&](sqlite3_stmt* statement) {
        if (sqlite3_column_type(statement, 0) == SQLITE_TEXT) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result.assign(text, static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        } else {
            Log::Warning("Prefs: '" + key + "' does not hold a text; using the default");
        }
    });
    return result;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Store& store = Current(state);
    sqlite3_stmt* statement = store.replace.get();
    BindText(statement, 1, key);
    BindText(statement, 2, value);
    Execute(store, statement, "save '" + key + "'");
}

bool Prefs::HasKey(const std::string& key) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return Select(Current(state), key, [](sqlite3_stmt*) {});
}

void Prefs::DeleteKey(const std::string& key) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Store& store = Current(state);
    sqlite3_stmt* statement = store.remove.get();
    BindText(statement, 1, key);
    Execute(store, statement, "delete '" + key + "'");
}

void Prefs::DeleteAll() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Store& store = Current(state);
    Execute(store, store.removeAll.get(), "delete every key");
}

}  // namespace engine
