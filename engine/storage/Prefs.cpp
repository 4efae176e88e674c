#include "engine/storage/Prefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <variant>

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

/// A value of a kind the game never stores (a real, a blob): only editing the file puts one there.
struct OtherKind {
    bool operator==(const OtherKind&) const = default;
};
using Value = std::variant<sqlite3_int64, std::string, OtherKind>;

/// An open store: every stored value, and the connection and statements that save changes.
struct Store {
    Connection connection;  // null when nothing is saved
    Statement replace;
    Statement remove;
    Statement removeAll;
    std::string path;  // empty when values are kept in memory only
    std::map<std::string, Value, std::less<>> values;
    /// Keys whose value here did not reach the file (a save that failed); saved again when set.
    std::set<std::string, std::less<>> unsaved;
};

/// What stands in the way of using a file as a store, which decides what is done about it.
enum class Obstacle {
    Locked,      // another program holds a lock: wait, then leave the file alone
    NotAStore,   // damaged, or no store of ours: moving it aside helps
    Permission,  // a good store may be behind it: leave the file alone
    Other,       // out of memory, I/O, a folder that cannot be made
};

struct Failure {
    std::string reason;
    Obstacle obstacle;
};

struct State {
    std::mutex mutex;
    std::unique_ptr<Store> store;
};

State& GetState() {
    static State state;
    return state;
}

Obstacle ObstacleOf(sqlite3* connection, int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Obstacle::Locked;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // the file is a database, but not one with our table
            return Obstacle::NotAStore;
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_READONLY:
            return Obstacle::Permission;
        case SQLITE_CANTOPEN: {
            const int cause = connection != nullptr ? sqlite3_system_errno(connection) : 0;
            if (cause == EACCES || cause == EPERM) return Obstacle::Permission;
            return cause == EISDIR ? Obstacle::NotAStore : Obstacle::Other;
        }
        default:
            return Obstacle::Other;
    }
}

Failure FailureOf(sqlite3* connection, int code) {
    return {connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code), ObstacleOf(connection, code)};
}

std::optional<Failure> Prepare(sqlite3* connection, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v3(connection, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (code != SQLITE_OK) return FailureOf(connection, code);
    return std::nullopt;
}

/// Integrity is checked page by page: a store holds a few keys, so this costs next to nothing and
/// catches damage that a look at the schema alone would miss.
std::optional<Failure> CheckIntegrity(sqlite3* connection) {
    Statement check;
    if (auto failure = Prepare(connection, "PRAGMA quick_check(1)", check)) return failure;
    int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return FailureOf(connection, code);
    auto verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string(verdict) != "ok") {
        return Failure{"integrity check failed: " + std::string(verdict ? verdict : "no verdict"), Obstacle::NotAStore};
    }
    return std::nullopt;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

/// Reads every stored value into `values`. A read-only file may lack the table: it then stores
/// nothing (it cannot be written, so there is nothing to make).
std::optional<Failure> LoadValues(sqlite3* connection, bool readOnly, std::map<std::string, Value, std::less<>>& values) {
    if (readOnly) {
        Statement exists;
        if (auto failure = Prepare(connection, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                                   exists)) {
            return failure;
        }
        const int code = sqlite3_step(exists.get());
        if (code == SQLITE_DONE) return std::nullopt;
        if (code != SQLITE_ROW) return FailureOf(connection, code);
    }
    Statement select;
    if (auto failure = Prepare(connection, "SELECT key, value FROM prefs", select)) return failure;
    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        Value value = OtherKind{};
        switch (sqlite3_column_type(select.get(), 1)) {
            case SQLITE_INTEGER: value = sqlite3_column_int64(select.get(), 1); break;
            case SQLITE_TEXT: value = ColumnText(select.get(), 1); break;
            default: break;
        }
        values.insert_or_assign(ColumnText(select.get(), 0), std::move(value));
    }
    if (code != SQLITE_DONE) return FailureOf(connection, code);
    return std::nullopt;
}

/// Opens `file` as a store, waiting up to `wait` for another program's lock. A read-only file
/// gives a store with its values and no connection, and sets `readOnly`.
std::unique_ptr<Store> Connect(const std::string& file, std::chrono::milliseconds wait,
                               std::optional<Failure>& failure, bool& readOnly) {
    auto store = std::make_unique<Store>();
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    store->connection.reset(raw);
    sqlite3* connection = raw;
    if (code != SQLITE_OK) {
        failure = FailureOf(connection, code);
        return nullptr;
    }
    sqlite3_busy_timeout(connection, static_cast<int>(wait.count()));
    // A write-protected file opens read-only without complaint.
    readOnly = sqlite3_db_readonly(connection, "main") == 1;
    failure = CheckIntegrity(connection);
    if (!failure && !readOnly) {
        code = sqlite3_exec(connection, schema, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) failure = FailureOf(connection, code);
    }
    if (!failure) failure = LoadValues(connection, readOnly, store->values);
    if (failure) return nullptr;
    if (readOnly) {
        store->connection.reset();
        return store;
    }
    failure = Prepare(connection, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", store->replace);
    if (!failure) failure = Prepare(connection, "DELETE FROM prefs WHERE key = ?1", store->remove);
    if (!failure) failure = Prepare(connection, "DELETE FROM prefs", store->removeAll);
    if (failure) return nullptr;
    store->path = file;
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

std::string Seconds(std::chrono::milliseconds wait) {
    std::ostringstream text;
    text << std::chrono::duration<double>(wait).count() << " s";
    return text.str();
}

/// Connects to `file`, waiting for another program's lock with a warning that says so.
std::unique_ptr<Store> ConnectWhenFree(const std::string& file, const PrefsWaits& waits,
                                       std::optional<Failure>& failure, bool& readOnly) {
    std::unique_ptr<Store> store = Connect(file, std::chrono::milliseconds(0), failure, readOnly);
    if (store || failure->obstacle != Obstacle::Locked) return store;
    Log::Warning("Prefs: " + file + " is locked by another program; waiting up to " + Seconds(waits.atOpen) +
                 " for it");
    store = Connect(file, waits.atOpen, failure, readOnly);
    if (!store && failure->obstacle == Obstacle::Locked) failure->reason = "it stayed locked by another program";
    return store;
}

void OpenLocked(State& state, const std::string& filePath, const PrefsWaits& waits) {
    state.store.reset();
    std::error_code ignored;  // a folder that cannot be made shows as a failure to open below
    fs::create_directories(fs::path(filePath).parent_path(), ignored);

    std::optional<Failure> failure;
    bool readOnly = false;
    std::unique_ptr<Store> store = ConnectWhenFree(filePath, waits, failure, readOnly);

    std::error_code error;
    const bool fileExists = fs::exists(fs::symlink_status(filePath, error));
    if (!store && failure->obstacle == Obstacle::NotAStore && fileExists) {
        std::string aside = FreeAsideName(filePath);
        std::string moveError;
        if (MoveAside(filePath, aside, moveError)) {
            Log::Error("Prefs: " + filePath + " is not a usable store (" + failure->reason + "); moved it to " +
                       aside + " and started a fresh store");
            store = ConnectWhenFree(filePath, waits, failure, readOnly);
        } else {
            failure->reason += "; moving it to " + aside + " failed: " + moveError;
        }
    }
    if (store && readOnly) {
        Log::Error("Prefs: " + filePath + " is read-only; the game goes on with its stored values, but saves are off "
                   "until exit");
    } else if (store) {
        sqlite3_busy_timeout(store->connection.get(), static_cast<int>(waits.perSave.count()));
    } else {
        const bool leftAlone = fileExists && failure->obstacle != Obstacle::NotAStore;
        Log::Error("Prefs: cannot open store " + filePath + " (" + failure->reason + ")" +
                   (leftAlone ? "; the file is left as it is" : "") + "; values are kept in memory only until exit");
        store = std::make_unique<Store>();
    }
    state.store = std::move(store);
}

/// The open store, opening the default one on first use.
Store& Current(State& state) {
    if (!state.store) OpenLocked(state, Paths::PersistentDataPath() + "/prefs.sqlite", PrefsWaits{});
    return *state.store;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

/// Runs a statement that returns no rows and logs a failure; `action` names the call. False when
/// it failed.
bool Execute(Store& store, sqlite3_stmt* statement, const std::string& action) {
    int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        Log::Error("Prefs: cannot " + action + " (" + std::string(sqlite3_errmsg(store.connection.get())) +
                   "); the change holds until exit only");
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

/// Keeps `value` under `key` and saves it. A value the file already holds under the key is not
/// written again: each save is a transaction synced to the disk (four syncs), and the boot sets
/// the same settings at every start.
void Save(Store& store, const std::string& key, Value value) {
    const auto held = store.values.find(key);
    if (held != store.values.end() && held->second == value && !store.unsaved.contains(key)) return;
    store.values.insert_or_assign(key, value);
    if (!store.connection) return;
    sqlite3_stmt* statement = store.replace.get();
    BindText(statement, 1, key);
    if (auto* integer = std::get_if<sqlite3_int64>(&value)) {
        sqlite3_bind_int64(statement, 2, *integer);
    } else {
        BindText(statement, 2, std::get<std::string>(value));
    }
    if (Execute(store, statement, "save '" + key + "'"))
        store.unsaved.erase(key);
    else
        store.unsaved.insert(key);
}

/// The value stored under `key`, or null.
const Value* Find(Store& store, const std::string& key) {
    auto found = store.values.find(key);
    return found != store.values.end() ? &found->second : nullptr;
}

}  // namespace

void Prefs::Open(const std::string& filePath, PrefsWaits waits) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    OpenLocked(state, filePath, waits);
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
    const Value* value = Find(Current(state), key);
    if (!value) return defaultValue;
    const auto* integer = std::get_if<sqlite3_int64>(value);
    // A value outside 32 bits can only come from editing the file by hand.
    if (integer && *integer >= std::numeric_limits<int32_t>::min() && *integer <= std::numeric_limits<int32_t>::max()) {
        return static_cast<int32_t>(*integer);
    }
    Log::Warning("Prefs: '" + key + "' does not hold an integer; using the default");
    return defaultValue;
}

void Prefs::SetInt(const std::string& key, int32_t value) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Save(Current(state), key, sqlite3_int64{value});
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    const Value* value = Find(Current(state), key);
    if (!value) return defaultValue;
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    Log::Warning("Prefs: '" + key + "' does not hold a text; using the default");
    return defaultValue;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Save(Current(state), key, value);
}

std::map<std::string, std::variant<int32_t, std::string>> Prefs::Entries() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::map<std::string, std::variant<int32_t, std::string>> entries;
    for (const auto& [key, value] : Current(state).values) {
        const auto* integer = std::get_if<sqlite3_int64>(&value);
        if (integer && *integer >= std::numeric_limits<int32_t>::min() && *integer <= std::numeric_limits<int32_t>::max())
            entries.emplace(key, static_cast<int32_t>(*integer));
        else if (const auto* text = std::get_if<std::string>(&value))
            entries.emplace(key, *text);
    }
    return entries;
}

bool Prefs::HasKey(const std::string& key) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return Find(Current(state), key) != nullptr;
}

void Prefs::DeleteKey(const std::string& key) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Store& store = Current(state);
    store.values.erase(key);
    if (!store.connection) return;
    sqlite3_stmt* statement = store.remove.get();
    BindText(statement, 1, key);
    Execute(store, statement, "delete '" + key + "'");
}

void Prefs::DeleteAll() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    Store& store = Current(state);
    store.values.clear();
    if (store.connection) Execute(store, store.removeAll.get(), "delete every key");
}

}  // namespace engine
