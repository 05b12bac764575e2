#pragma once

#include "database/core/sql_error.h"
#include "database/core/sql_statement.h"
#include "database/core/sql_value.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct sqlite3;

namespace nelvo {

enum class SqlOpenMode {
    ReadWriteCreate,  // create the file when it does not exist
    ReadWrite,
    ReadOnly,
};

enum class SqlTransactionMode { Deferred, Immediate, Exclusive };

// One SQLite (SQLCipher) connection, owned and used by one thread at a time. Every value reaches
// SQL as a bound parameter; `exec` is for fixed statement text (DDL, pragmas) only. Errors are
// thrown as SqlError with SQLite's code and message.
//
// Transactions: begin/commit/rollback are the plain statements; `transaction(f)` runs f inside
// BEGIN IMMEDIATE ... COMMIT, or inside a savepoint when a transaction is already open, and undoes
// exactly its own part when f throws.
class SqlConnection {
public:
    SqlConnection();
    explicit SqlConnection(const QString& path, SqlOpenMode mode = SqlOpenMode::ReadWriteCreate);
    SqlConnection(SqlConnection&& other) noexcept;
    SqlConnection& operator=(SqlConnection&& other) noexcept;
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
    ~SqlConnection();

    void open(const QString& path, SqlOpenMode mode = SqlOpenMode::ReadWriteCreate);
    // Closes the file; statements still alive are finalized when they go.
    void close() noexcept;
    bool isOpen() const;
    QString path() const;

    // Keys the connection with a raw SQLCipher key literal "x'<64 hex digits>'" (PRAGMA key). The
    // key is checked for its form first and never appears in an error.
    void key(std::string_view rawKeyLiteral);

    // Runs fixed SQL text, which may hold several statements. Never for values from outside.
    void exec(std::string_view sql);
    // Prepares one statement (text after the first statement is an error).
    SqlStatement prepare(std::string_view sql);
    // Prepares, binds the arguments to parameters 1, 2, ..., runs to the end and returns the number
    // of rows changed.
    template <class... Args>
    std::int64_t execute(std::string_view sql, const Args&... args) {
        SqlStatement statement = prepare(sql);
        statement.bindAll(args...);
        return statement.run();
    }
    // The first column of the first row, or nothing when there is no row (or it is NULL and T is
    // an optional).
    template <class T, class... Args>
    std::optional<T> queryValue(std::string_view sql, const Args&... args) {
        SqlStatement statement = prepare(sql);
        statement.bindAll(args...);
        if (!statement.step()) {
            return std::nullopt;
        }
        if (statement.isNull(0)) {
            return std::nullopt;
        }
        return statement.get<T>(0);
    }

    // Rows changed by the last INSERT, UPDATE or DELETE.
    std::int64_t changes() const;
    std::int64_t lastInsertRowId() const;

    int userVersion();
    void setUserVersion(int version);

    // ---- transactions
    void begin(SqlTransactionMode mode = SqlTransactionMode::Immediate);
    void commit();
    void rollback();
    bool inTransaction() const;
    void savepoint(std::string_view name);
    void releaseSavepoint(std::string_view name);
    void rollbackToSavepoint(std::string_view name);

    template <class F>
    std::invoke_result_t<F&> transaction(F&& action);

    // ---- change tracking (for queries that watch tables)
    // While on, every row change names its table (SQLite's update hook). Changes SQLite does not
    // report (a DELETE without WHERE, WITHOUT ROWID tables) are noted with noteTableChanged.
    void setChangeTracking(bool on);
    void noteTableChanged(std::string_view table);
    // A change of rows SQLite does not report one by one (a DELETE without WHERE): the table's
    // changed rows of this unit are no longer known.
    void noteRowsUnknown(std::string_view table);
    // While change tracking is on, the rowids `table` changed are kept as well (up to a bound).
    void trackChangedRows(std::string_view table);
    // The rowids of `table` changed since the last take, repeats included; none when the table
    // changed in a way not known row by row (too many rows, or noted as a whole).
    std::optional<std::vector<std::int64_t>> changedRows(std::string_view table) const;
    // The tables changed since the last take, sorted, and forgets them and their rows.
    std::vector<std::string> takeChangedTables();

    sqlite3* handle() const;

private:
    void requireOpen() const;
    void runKept(std::string_view sql);
    void beginTransactionUnit();
    void endTransactionUnit(bool succeeded);

    std::shared_ptr<detail::SqlConnectionState> state_;
};

template <class F>
std::invoke_result_t<F&> SqlConnection::transaction(F&& action) {
    using R = std::invoke_result_t<F&>;
    beginTransactionUnit();
    try {
        if constexpr (std::is_void_v<R>) {
            action();
            endTransactionUnit(true);
        } else {
            R result = action();
            endTransactionUnit(true);
            return result;
        }
    } catch (...) {
        endTransactionUnit(false);
        throw;
    }
}

}  // namespace nelvo
