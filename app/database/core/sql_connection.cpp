/*
 * Runs one SQLite handle: opens and keys it, prepares and reuses statements, nests transactions
 * and notes which tables and rows changed. The working data sits in a SqlConnectionState held by
 * shared pointer and handed to each prepared statement as well. prepare() takes an idle statement
 * with the same SQL text before it compiles a new one. transaction() brackets its action with
 * beginTransactionUnit() and endTransactionUnit(), whose stack of units tells a real BEGIN from a
 * savepoint. Row changes arrive through SQLite's update hook and collect until takeChangedTables()
 * or a close clears them.
 */
#include "database/core/sql_connection.h"

#include "database/core/sql_connection_state.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <utility>

namespace nelvo {

namespace detail {

// The tracking settings (`trackChanges`, `rowTrackedTables`) are left alone here; close() carries
// them over to the next state.
void SqlConnectionState::closeNow() noexcept {
    for (auto& [sql, stmt] : idleStatements) {
        sqlite3_finalize(stmt);
    }
    idleStatements.clear();
    if (db != nullptr) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    transactionUnits.clear();
    changedTables.clear();
    lastChangedTable.clear();
    changedRows.clear();
    incompleteRows.clear();
}

}  // namespace detail

namespace {

// `db` may be null, and then only the generic text for `rc` is available.
[[noreturn]] void failOn(sqlite3* db, int rc) {
    if (db == nullptr) {
        throw SqlError(rc, sqlite3_errstr(rc));
    }
    const int extended = sqlite3_extended_errcode(db);
    // The handle's extended code is used only if its low byte agrees with `rc`: 2067 (a UNIQUE
    // failure) & 0xff is 19, the primary constraint code. A mismatch means it belongs to another
    // error, so `rc` stands.
    throw SqlError((extended & 0xff) == (rc & 0xff) ? extended : rc, sqlite3_errmsg(db));
}

// Savepoint names are joined into SQL text, so only letters, digits and underscores pass, with no
// leading digit: "nelvo_sp_1" is accepted, "1a" and "a b" are not.
bool isIdentifier(std::string_view name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) {
        return false;
    }
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
            return false;
        }
    }
    return true;
}

bool isRawKeyLiteral(std::string_view literal) {
    // x'<64 hex>' (key) or x'<96 hex>' (key and salt), as SQLCipher accepts them.
    if (literal.size() != 67 && literal.size() != 99) {
        return false;
    }
    if ((literal[0] != 'x' && literal[0] != 'X') || literal[1] != '\'' || literal.back() != '\'') {
        return false;
    }
    for (std::size_t i = 2; i + 1 < literal.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(literal[i]))) {
            return false;
        }
    }
    return true;
}

void noteChangedRow(detail::SqlConnectionState& state, std::string_view table, sqlite3_int64 rowid) {
    const auto tracked = state.rowTrackedTables.find(table);
    if (tracked == state.rowTrackedTables.end()) {
        return;
    }
    if (state.incompleteRows.contains(table)) {
        return;
    }
    std::vector<std::int64_t>& rows = state.changedRows[*tracked];
    // With 4096 rowids held, the next change drops the list and marks the table incomplete, which
    // bounds memory in a bulk write. Later changes then return at the check above.
    if (rows.size() >= detail::SqlConnectionState::kMaxChangedRows) {
        state.incompleteRows.emplace(*tracked);
        rows.clear();
        return;
    }
    rows.push_back(rowid);
}

void onRowChanged(void* context, int /*operation*/, const char* /*database*/, const char* table,
                  sqlite3_int64 rowid) {
    auto* state = static_cast<detail::SqlConnectionState*>(context);
    // Rowids are noted before the repeat check below, since a repeated table name still brings a
    // new row.
    if (table != nullptr && !state->rowTrackedTables.empty()) {
        noteChangedRow(*state, table, rowid);
    }
    // Bulk writes touch one table many times in a row: skip the set for repeats.
    if (table == nullptr || state->lastChangedTable == table) {
        return;
    }
    state->lastChangedTable = table;
    state->changedTables.emplace(table);
}

}  // namespace

SqlConnection::SqlConnection() : state_(std::make_shared<detail::SqlConnectionState>()) {}

// Delegating first means the object counts as constructed, so the destructor runs even if open()
// throws.
SqlConnection::SqlConnection(const QString& path, SqlOpenMode mode) : SqlConnection() {
    open(path, mode);
}

// The source gets a fresh closed state rather than a null pointer, so its methods can still read
// `state_`. The hook's context stays valid, because the state object itself does not move.
SqlConnection::SqlConnection(SqlConnection&& other) noexcept
    : state_(std::exchange(other.state_, std::make_shared<detail::SqlConnectionState>())) {}

SqlConnection& SqlConnection::operator=(SqlConnection&& other) noexcept {
    if (this != &other) {
        close();
        state_ = std::exchange(other.state_, std::make_shared<detail::SqlConnectionState>());
    }
    return *this;
}

SqlConnection::~SqlConnection() {
    close();
}

namespace {

// SQLite gives the -wal and -shm files the mode of the database file, so a database file that is
// private from its first byte keeps all three private.
void createPrivateFile(const QString& path) {
    // An empty path, ":memory:" and "file:" URIs do not name a plain file to create, and an
    // existing file keeps its mode.
    if (path.isEmpty() || path == QLatin1String(":memory:") || path.startsWith(QLatin1String("file:")) ||
        QFileInfo::exists(path)) {
        return;
    }
    QFile file(path);
    // When this fails (a missing folder) SQLite's own open reports it.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.close();
    }
}

}  // namespace

void SqlConnection::open(const QString& path, SqlOpenMode mode) {
    close();
    if (mode == SqlOpenMode::ReadWriteCreate) {
        // Must come before sqlite3_open_v2, which would otherwise create the file with its own
        // default mode. SQLite takes an empty file as a new database.
        createPrivateFile(path);
    }
    // NOMUTEX leaves out SQLite's own locking of the handle, which relies on the connection being
    // used by one thread at a time.
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    switch (mode) {
        case SqlOpenMode::ReadWriteCreate:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case SqlOpenMode::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE;
            break;
        case SqlOpenMode::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still yield a handle. Its message is copied first because the text
        // belongs to the handle closed below.
        const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        const int code = db != nullptr ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        throw SqlError(code, message);
    }
    state_->db = db;
    state_->path = path;
    // The hook belongs to the handle, so tracking that was switched on earlier has to be installed
    // again on each open.
    if (state_->trackChanges) {
        sqlite3_update_hook(db, &onRowChanged, state_.get());
    }
}

void SqlConnection::close() noexcept {
    // A fresh state lets statements that outlive the close finalize themselves rather than return
    // into a cache nobody will empty.
    if (state_ && state_->db != nullptr) {
        const bool tracking = state_->trackChanges;
        auto rowTracked = std::move(state_->rowTrackedTables);
        state_->closeNow();
        state_ = std::make_shared<detail::SqlConnectionState>();
        state_->trackChanges = tracking;
        state_->rowTrackedTables = std::move(rowTracked);
    }
}

bool SqlConnection::isOpen() const {
    return state_->db != nullptr;
}

QString SqlConnection::path() const {
    return state_->path;
}

sqlite3* SqlConnection::handle() const {
    return state_->db;
}

void SqlConnection::requireOpen() const {
    if (state_->db == nullptr) {
        throw SqlError(SQLITE_MISUSE, "the database connection is not open");
    }
}

// SQLCipher needs the key before the first access to the database's content. A wrong key is not
// noticed here but at the first read.
void SqlConnection::key(std::string_view rawKeyLiteral) {
    requireOpen();
    if (!isRawKeyLiteral(rawKeyLiteral)) {
        throw SqlError(SQLITE_MISUSE, "malformed raw key literal");
    }
    std::string sql = "PRAGMA key = \"";
    sql.append(rawKeyLiteral);
    sql.append("\"");
    const int rc = sqlite3_exec(state_->db, sql.c_str(), nullptr, nullptr, nullptr);
    // Do not leave the key in freed memory longer than needed.
    for (char& c : sql) {
        volatile char* p = &c;
        *p = 0;
    }
    if (rc != SQLITE_OK) {
        failOn(state_->db, rc);
    }
}

void SqlConnection::exec(std::string_view sql) {
    requireOpen();
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    char* error = nullptr;
    const int rc = sqlite3_exec(state_->db, text.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = error != nullptr ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        const int extended = sqlite3_extended_errcode(state_->db);
        throw SqlError((extended & 0xff) == (rc & 0xff) ? extended : rc, message);
    }
}

SqlStatement SqlConnection::prepare(std::string_view sql) {
    requireOpen();
    std::string key(sql);
    auto it = state_->idleStatements.find(key);
    if (it != state_->idleStatements.end()) {
        sqlite3_stmt* stmt = it->second;
        // Taking the statement out of the cache keeps two live users of the same SQL from sharing
        // one cursor and its bindings; the second gets a statement of its own.
        state_->idleStatements.erase(it);
        return SqlStatement(state_, stmt, std::move(key));
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(state_->db, key.data(), static_cast<int>(key.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK) {
        failOn(state_->db, rc);
    }
    // Text that is empty or only a comment compiles without error to a null statement.
    if (stmt == nullptr) {
        throw SqlError(SQLITE_MISUSE, "no statement in the SQL text");
    }
    // Only spaces and semicolons may follow: "SELECT 1; " passes, "SELECT 1; SELECT 2" stops at
    // the second S. No SqlStatement owns `stmt` yet, so it is finalized by hand.
    for (const char* p = tail; p != nullptr && p < key.data() + key.size(); ++p) {
        if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') {
            sqlite3_finalize(stmt);
            throw SqlError(SQLITE_MISUSE, "prepare takes one statement; use exec for several");
        }
    }
    return SqlStatement(state_, stmt, std::move(key));
}

std::int64_t SqlConnection::changes() const {
    requireOpen();
    return sqlite3_changes64(state_->db);
}

std::int64_t SqlConnection::lastInsertRowId() const {
    requireOpen();
    return sqlite3_last_insert_rowid(state_->db);
}

int SqlConnection::userVersion() {
    return static_cast<int>(queryValue<std::int64_t>("PRAGMA user_version").value_or(0));
}

void SqlConnection::setUserVersion(int version) {
    exec("PRAGMA user_version = " + std::to_string(version));
}

// Every write opens and ends a transaction: its statements are kept prepared like any other, rather
// than parsed again by sqlite3_exec on each write.
void SqlConnection::runKept(std::string_view sql) {
    prepare(sql).run();
}

void SqlConnection::begin(SqlTransactionMode mode) {
    switch (mode) {
        case SqlTransactionMode::Deferred:
            runKept("BEGIN DEFERRED");
            break;
        case SqlTransactionMode::Immediate:
            runKept("BEGIN IMMEDIATE");
            break;
        case SqlTransactionMode::Exclusive:
            runKept("BEGIN EXCLUSIVE");
            break;
    }
}

void SqlConnection::commit() {
    runKept("COMMIT");
}

void SqlConnection::rollback() {
    runKept("ROLLBACK");
}

// Asks SQLite rather than `transactionUnits`, so it also sees a plain begin() and a rollback
// SQLite made by itself.
bool SqlConnection::inTransaction() const {
    return state_->db != nullptr && sqlite3_get_autocommit(state_->db) == 0;
}

void SqlConnection::savepoint(std::string_view name) {
    if (!isIdentifier(name)) {
        throw SqlError(SQLITE_MISUSE, "a savepoint name must be an identifier");
    }
    exec("SAVEPOINT " + std::string(name));
}

void SqlConnection::releaseSavepoint(std::string_view name) {
    if (!isIdentifier(name)) {
        throw SqlError(SQLITE_MISUSE, "a savepoint name must be an identifier");
    }
    exec("RELEASE SAVEPOINT " + std::string(name));
}

void SqlConnection::rollbackToSavepoint(std::string_view name) {
    if (!isIdentifier(name)) {
        throw SqlError(SQLITE_MISUSE, "a savepoint name must be an identifier");
    }
    exec("ROLLBACK TO SAVEPOINT " + std::string(name));
}

// Opens BEGIN IMMEDIATE, or a savepoint if a transaction is already open, including one started by
// a plain begin(), whose COMMIT stays with that caller. The unit is pushed only after its
// statement succeeded, so a throw here leaves nothing to end.
void SqlConnection::beginTransactionUnit() {
    requireOpen();
    auto& units = state_->transactionUnits;
    // A new BEGIN here would let the inner unit commit alone although its enclosing work is gone.
    if (!units.empty() && !inTransaction()) {
        throw SqlError(SQLITE_ABORT, "the enclosing transaction was already rolled back");
    }
    if (!inTransaction()) {
        begin(SqlTransactionMode::Immediate);
        units.emplace_back();
        return;
    }
    // The counter gives nested units distinct names: nelvo_sp_1, then nelvo_sp_2.
    std::string name = "nelvo_sp_" + std::to_string(++state_->savepointCounter);
    savepoint(name);
    units.push_back(std::move(name));
}

void SqlConnection::endTransactionUnit(bool succeeded) {
    auto& units = state_->transactionUnits;
    if (units.empty()) {
        return;
    }
    const std::string name = units.back();
    if (succeeded) {
        if (!inTransaction()) {
            // SQLite rolled the transaction back itself (a full disk, an interrupted statement) and
            // the action carried on: what it wrote is gone, so this must not read as a success.
            throw SqlError(SQLITE_ABORT, "the transaction was rolled back by an earlier error");
        }
        if (name.empty()) {
            commit();
        } else {
            releaseSavepoint(name);
        }
        // Popped only after success: if COMMIT throws, say on a lock, the unit is still there for
        // the endTransactionUnit(false) call in transaction() to roll back.
        units.pop_back();
        return;
    }
    units.pop_back();
    if (!inTransaction()) {
        return;
    }
    try {
        if (name.empty()) {
            rollback();
        } else {
            rollbackToSavepoint(name);
            // ROLLBACK TO undoes the work but leaves the savepoint open, so it must be released
            // too.
            releaseSavepoint(name);
        }
    } catch (const SqlError&) {
        // The original failure is what the caller needs to see.
    }
}

// The hook holds a raw pointer to the state, so close() has to end the handle before it replaces
// the state.
void SqlConnection::setChangeTracking(bool on) {
    state_->trackChanges = on;
    if (state_->db != nullptr) {
        sqlite3_update_hook(state_->db, on ? &onRowChanged : nullptr, on ? state_.get() : nullptr);
    }
}

void SqlConnection::noteTableChanged(std::string_view table) {
    state_->changedTables.emplace(table);
}

void SqlConnection::noteRowsUnknown(std::string_view table) {
    state_->changedTables.emplace(table);
    const auto tracked = state_->rowTrackedTables.find(table);
    if (tracked != state_->rowTrackedTables.end()) {
        state_->incompleteRows.emplace(*tracked);
        // A partial list would be misleading, so rowids already collected go as well.
        state_->changedRows.erase(*tracked);
    }
}

void SqlConnection::trackChangedRows(std::string_view table) {
    state_->rowTrackedTables.emplace(table);
}

// Nothing means unknown, so the caller must treat the whole table as changed; an empty list means
// no rowid was recorded.
std::optional<std::vector<std::int64_t>> SqlConnection::changedRows(std::string_view table) const {
    if (state_->incompleteRows.contains(table)) {
        return std::nullopt;
    }
    const auto found = state_->changedRows.find(table);
    return found == state_->changedRows.end() ? std::vector<std::int64_t>{} : found->second;
}

std::vector<std::string> SqlConnection::takeChangedTables() {
    std::vector<std::string> tables(state_->changedTables.begin(), state_->changedTables.end());
    state_->changedTables.clear();
    // Has to be cleared with the set: otherwise the next change to that same table would pass for
    // a repeat in onRowChanged and never be listed.
    state_->lastChangedTable.clear();
    state_->changedRows.clear();
    state_->incompleteRows.clear();
    return tables;
}

}  // namespace nelvo
