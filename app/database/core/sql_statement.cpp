/*
 * Wraps one SQLite prepared statement: values are bound, step() moves to a row, and the column
 * readers take values from that row. Binding turns a result code other than SQLITE_OK into a
 * thrown SqlError, and step() throws for anything but a row or the end. The handle has one owner
 * at a time, which gives it up through release(), either to the connection state's idle statements
 * or to SQLite. After a step, reset() must come before new values are bound, because SQLite
 * refuses to bind to a running statement.
 */
#include "database/core/sql_statement.h"

#include "database/core/sql_connection_state.h"

#include <sqlite3.h>

#include <utility>

namespace nelvo {

// Takes ownership of `stmt`. An empty `cacheKey` marks a statement that is finalized on release
// and never kept for reuse.
SqlStatement::SqlStatement(std::shared_ptr<detail::SqlConnectionState> state, sqlite3_stmt* stmt,
                           std::string cacheKey)
    : state_(std::move(state)), stmt_(stmt), cacheKey_(std::move(cacheKey)) {}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : state_(std::move(other.state_)),
      stmt_(std::exchange(other.stmt_, nullptr)),
      cacheKey_(std::move(other.cacheKey_)),
      columnNames_(std::move(other.columnNames_)) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        // The handle held so far must be given up before it is overwritten, or it would leak. The
        // self-check above keeps this from releasing the very handle that is about to be moved.
        release();
        state_ = std::move(other.state_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        cacheKey_ = std::move(other.cacheKey_);
        columnNames_ = std::move(other.columnNames_);
    }
    return *this;
}

SqlStatement::~SqlStatement() {
    release();
}

void SqlStatement::release() noexcept {
    if (stmt_ == nullptr) {
        return;
    }
    // Reuse needs an open connection, a key to file the handle under and room among the idle
    // statements; otherwise the handle is finalized.
    if (state_ && state_->db != nullptr && !cacheKey_.empty() &&
        state_->idleStatements.size() < detail::SqlConnectionState::kMaxIdleStatements) {
        // Reset ends the run, so an idle statement keeps no read open. It leaves bindings in
        // place, hence the separate clear: the next user must not inherit old values.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        state_->idleStatements.emplace(std::move(cacheKey_), stmt_);
    } else {
        sqlite3_finalize(stmt_);
    }
    stmt_ = nullptr;
    state_.reset();
}

void SqlStatement::fail(int rc) const {
    sqlite3* db = sqlite3_db_handle(stmt_);
    // The extended code is more exact, but it describes the connection's latest error, so it is
    // used only if its low byte agrees with `rc`. For example, 2067 (unique constraint) has low
    // byte 19, which matches SQLITE_CONSTRAINT, and 2067 is thrown.
    const int code = db != nullptr ? sqlite3_extended_errcode(db) : rc;
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw SqlError((code & 0xff) == (rc & 0xff) ? code : rc,
                   message != nullptr ? message : sqlite3_errstr(rc));
}

void SqlStatement::check(int rc) const {
    if (rc != SQLITE_OK) {
        fail(rc);
    }
}

// Called by get<T>, not by the plain column readers. With three columns, 0 to 2 pass while -1 and
// 3 throw.
void SqlStatement::checkColumn(int index) const {
    if (index < 0 || index >= sqlite3_column_count(stmt_)) {
        throw SqlError(SQLITE_RANGE, "column index " + std::to_string(index) + " out of range");
    }
}

void SqlStatement::failNull(int index) const {
    throw SqlError(SQLITE_MISMATCH, "unexpected NULL in column " + columnName(index));
}

SqlStatement& SqlStatement::bindNull(int index) {
    check(sqlite3_bind_null(stmt_, index));
    return *this;
}

SqlStatement& SqlStatement::bindInt64(int index, std::int64_t value) {
    check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

SqlStatement& SqlStatement::bindDouble(int index, double value) {
    check(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

SqlStatement& SqlStatement::bindText(int index, std::string_view utf8) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. bind() relies on this for a
    // QString, whose UTF-8 form is a local that is gone once bind() returns.
    check(sqlite3_bind_text64(stmt_, index, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

SqlStatement& SqlStatement::bindBlob(int index, const void* data, std::size_t size) {
    // A zero-length blob is still a blob, not NULL.
    static const char empty = 0;
    // SQLite binds NULL for a null data pointer, so an empty blob passes the address of a static
    // byte with length 0.
    check(sqlite3_bind_blob64(stmt_, index, size == 0 ? &empty : data, size, SQLITE_TRANSIENT));
    return *this;
}

SqlStatement& SqlStatement::bindValue(int index, const SqlValue& value) {
    std::visit([&](const auto& v) { bind(index, v); }, value);
    return *this;
}

int SqlStatement::parameterCount() const {
    return sqlite3_bind_parameter_count(stmt_);
}

int SqlStatement::parameterIndex(std::string_view name) const {
    const std::string text(name);
    const int index = sqlite3_bind_parameter_index(stmt_, text.c_str());
    // SQLite numbers parameters from 1, which leaves 0 free to mean that the name is unknown. The
    // name includes its prefix character.
    if (index == 0) {
        throw SqlError(SQLITE_RANGE, "no parameter named " + text);
    }
    return index;
}

bool SqlStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    fail(rc);
}

std::int64_t SqlStatement::run() {
    while (step()) {
    }
    // The count is kept by the connection, not the statement, so it is read before another write
    // can replace it.
    return sqlite3_changes64(sqlite3_db_handle(stmt_));
}

void SqlStatement::reset() {
    // The result is ignored because sqlite3_reset only repeats an error of the last step, which
    // step() has already thrown.
    sqlite3_reset(stmt_);
}

void SqlStatement::clearBindings() {
    sqlite3_clear_bindings(stmt_);
}

int SqlStatement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

std::string SqlStatement::columnName(int index) const {
    const char* name = sqlite3_column_name(stmt_, index);
    return name != nullptr ? name : std::string();
}

int SqlStatement::columnIndex(std::string_view name) const {
    // The names are read once, on the first lookup, and kept across rows and resets. When two
    // result columns share a name, the leftmost one wins.
    if (columnNames_.empty()) {
        const int count = sqlite3_column_count(stmt_);
        columnNames_.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            columnNames_.push_back(columnName(i));
        }
    }
    for (std::size_t i = 0; i < columnNames_.size(); ++i) {
        if (columnNames_[i] == name) {
            return static_cast<int>(i);
        }
    }
    throw SqlError(SQLITE_RANGE, "no result column named " + std::string(name));
}

SqlType SqlStatement::columnType(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_INTEGER:
            return SqlType::Integer;
        case SQLITE_FLOAT:
            return SqlType::Real;
        case SQLITE_TEXT:
            return SqlType::Text;
        case SQLITE_BLOB:
            return SqlType::Blob;
        default:
            return SqlType::Null;
    }
}

bool SqlStatement::isNull(int index) const {
    return sqlite3_column_type(stmt_, index) == SQLITE_NULL;
}

std::int64_t SqlStatement::columnInt64(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

double SqlStatement::columnDouble(int index) const {
    return sqlite3_column_double(stmt_, index);
}

std::string SqlStatement::columnText(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    if (text == nullptr) {
        return {};
    }
    // The length is asked for after the text, since reading the text may convert the value: an
    // integer 42 becomes "42" with 2 bytes. Passing the length also keeps embedded zero bytes.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)));
}

QString SqlStatement::columnString(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    if (text == nullptr) {
        return {};
    }
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt_, index));
}

QByteArray SqlStatement::columnBlob(int index) const {
    const void* data = sqlite3_column_blob(stmt_, index);
    const int size = sqlite3_column_bytes(stmt_, index);
    // SQLite returns a null pointer for a zero-length blob too, so an empty blob and NULL both
    // give an empty array; isNull() tells them apart.
    if (data == nullptr || size == 0) {
        return QByteArray();
    }
    return QByteArray(static_cast<const char*>(data), size);
}

SqlValue SqlStatement::columnValue(int index) const {
    // The type is looked up before any read, because a converting read can leave the column's
    // reported type undefined.
    switch (columnType(index)) {
        case SqlType::Integer:
            return columnInt64(index);
        case SqlType::Real:
            return columnDouble(index);
        case SqlType::Text:
            return columnText(index);
        case SqlType::Blob:
            return columnBlob(index);
        case SqlType::Null:
            break;
    }
    return nullptr;
}

std::string SqlStatement::sql() const {
    const char* text = sqlite3_sql(stmt_);
    return text != nullptr ? text : std::string();
}

}  // namespace nelvo
