#pragma once

#include "database/core/sql_connection.h"
#include "database/schema/column_descriptor.h"
#include "database/schema/condition.h"
#include "database/schema/table_fields.h"
#include "database/schema/table_forms.h"
#include "database/schema/table_schema.h"
#include "database/schema/table_sql.h"
#include "database/schema/verification_result.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo::db {

// A result row as a map from column label to stored value.
using ResultRowData = std::map<std::string, SqlValue, std::less<>>;

namespace detail {

// Binds a field in its stored form; `rounding` is the table's rounding of date-times.
inline void bindStored(SqlStatement& statement, int index, const std::string& value, StoredSecondsRounding) {
    statement.bindText(index, value);
}
inline void bindStored(SqlStatement& statement, int index, std::int64_t value, StoredSecondsRounding) {
    statement.bindInt64(index, value);
}
inline void bindStored(SqlStatement& statement, int index, double value, StoredSecondsRounding) {
    statement.bindDouble(index, value);
}
inline void bindStored(SqlStatement& statement, int index, bool value, StoredSecondsRounding) {
    statement.bindInt64(index, value ? 1 : 0);
}
inline void bindStored(SqlStatement& statement, int index, const DateTime& value,
                       StoredSecondsRounding rounding) {
    statement.bindInt64(index, dateTimeToStoredSeconds(value, rounding));
}
template <class T>
void bindStored(SqlStatement& statement, int index, const std::optional<T>& value,
                StoredSecondsRounding rounding) {
    if (value) {
        bindStored(statement, index, *value, rounding);
    } else {
        statement.bindNull(index);
    }
}
template <class T>
void bindStored(SqlStatement& statement, int index, const Value<T>& value, StoredSecondsRounding rounding) {
    if (value.hasValue()) {
        bindStored(statement, index, value.value(), rounding);
    } else {
        statement.bindNull(index);
    }
}

void bindParams(SqlStatement& statement, const std::vector<SqlValue>& params, int firstIndex = 1);

}  // namespace detail

// The table class of one declared table: its columns, the row reader, the integrity check and the
// statements over it. The database base owns the shared instance of each table.
// Statements run on the database thread with the connection of the running action.
template <TableRow R>
class Table {
public:
    using Row = R;
    using Companion = CompanionOf<R>;

    Table() : Table(std::nullopt) {}

    static const TableSchema& schema() { return schemaOf<R>(); }
    const std::string& actualTableName() const { return schema().sqlName(); }
    // The name statements use for this instance: the alias, else the SQL table name.
    const std::string& aliasedName() const { return alias_ ? *alias_ : schema().sqlName(); }
    const std::optional<std::string>& alias() const { return alias_; }
    // The column descriptors in declaration order.
    const std::vector<ColumnDescriptor>& columns() const { return columns_; }
    // The set holding the key column.
    std::vector<const ColumnDescriptor*> primaryKey() const {
        return {&columns_[schema().primaryKeyIndex()]};
    }
    // The same table under another name ("excluded" in an upsert's update clause).
    Table createAlias(std::string alias) const { return Table(std::optional<std::string>(std::move(alias))); }

    // Builds a row from a result row; labels are "<prefix>.<column>" with a prefix, else the column.
    Row map(const ResultRowData& data, std::optional<std::string_view> tablePrefix = std::nullopt) const {
        const std::string prefix = tablePrefix ? std::string(*tablePrefix) + "." : std::string();
        return readRow<R>([&](std::size_t index) -> SqlValue {
            const auto it = data.find(prefix + schema().column(index).sqlName);
            return it == data.end() ? SqlValue(nullptr) : it->second;
        });
    }

    VerificationResult validateIntegrity(const Companion& companion, bool isInserting = false) const {
        return validateCompanion(companion, isInserting);
    }
    VerificationResult validateIntegrity(const Row& row, bool isInserting = false) const {
        return validateRow(row, isInserting);
    }

    // ---- writes. Each validates first; an invalid insertable raises InvalidDataException before
    // any statement runs. Every write notes the table as changed on the connection before it runs.

    void insert(SqlConnection& connection, const Companion& companion) const {
        requireValid(companion, true);
        noteChanged(connection);
        runWrite(connection, companion, false);
    }
    void insert(SqlConnection& connection, const Row& row) const {
        requireValid(row, true);
        noteChanged(connection);
        runWrite(connection, row, false);
    }
    // Plain inserts of every companion in one unit: all or none are written.
    void insertAll(SqlConnection& connection, const std::vector<Companion>& companions) const {
        writeAll(connection, companions, false);
    }
    void insertAll(SqlConnection& connection, const std::vector<Row>& rows) const {
        writeAll(connection, rows, false);
    }
    // Insert, or on a conflict of the key update the columns the companion carries; the columns it
    // leaves absent keep their stored values.
    void upsert(SqlConnection& connection, const Companion& companion) const {
        requireValid(companion, true);
        noteChanged(connection);
        runWrite(connection, companion, true);
    }
    // A row carries every column, so an upsert of a row replaces the stored row entirely (NULL for
    // its nullable fields without value).
    void upsert(SqlConnection& connection, const Row& row) const {
        requireValid(row, true);
        noteChanged(connection);
        runWriteAllColumns(connection, row, true);
    }
    void upsertAll(SqlConnection& connection, const std::vector<Companion>& companions) const {
        writeAll(connection, companions, true);
    }
    void upsertAll(SqlConnection& connection, const std::vector<Row>& rows) const {
        writeAll(connection, rows, true);
    }
    // Sets the present columns of the rows the condition selects; returns the number changed.
    std::int64_t update(SqlConnection& connection, const Companion& companion, const Condition& where) const {
        requireValid(companion, false);
        std::vector<std::size_t> present = presentColumns(companion);
        if (present.empty()) {
            return 0;
        }
        std::string scratch;
        SqlStatement statement = connection.prepare(writeSql(WriteKind::update, present, where, scratch));
        const int next = bindColumns(statement, companion, present);
        detail::bindParams(statement, where.params(), next);
        noteChanged(connection);
        return statement.run();
    }
    std::int64_t deleteWhere(SqlConnection& connection, const Condition& where) const {
        SqlStatement statement = connection.prepare(deleteSql(schema(), where));
        detail::bindParams(statement, where.params());
        noteChanged(connection);
        if (where.isEmpty()) {
            // SQLite empties the table at once, without reporting the rows.
            connection.noteRowsUnknown(schema().sqlName());
        }
        return statement.run();
    }
    std::int64_t deleteByKey(SqlConnection& connection, std::string_view key) const {
        return deleteWhere(connection, keyCondition(key));
    }

    // ---- reads

    std::vector<Row> select(SqlConnection& connection, const Condition& where = {},
                            const std::vector<OrderTerm>& orderBy = {},
                            std::optional<std::int64_t> limit = std::nullopt) const {
        // Rows are large (a product row is over a kilobyte): sizing the list once costs a count but
        // saves moving every row each time the list grows.
        std::int64_t expected = limit && *limit <= 1000 ? *limit : count(connection, where);
        if (limit) {
            expected = std::min(expected, *limit);
        }
        std::vector<Row> rows;
        rows.reserve(static_cast<std::size_t>(std::max<std::int64_t>(expected, 0)));
        selectEach(connection, where, orderBy, limit, [&](Row&& row) { rows.push_back(std::move(row)); });
        return rows;
    }
    // Hands each row to `consume` as it is read, so a large read can become models without holding
    // every row at once.
    template <class Consume>
    void selectEach(SqlConnection& connection, const Condition& where, const std::vector<OrderTerm>& orderBy,
                    std::optional<std::int64_t> limit, Consume&& consume) const {
        SqlStatement statement = connection.prepare(selectSql(schema(), where, orderBy, limit));
        detail::bindParams(statement, where.params());
        while (statement.step()) {
            consume(readRow<R>(
                [&](std::size_t index) { return statement.columnValue(static_cast<int>(index)); }));
        }
    }
    std::optional<Row> findByKey(SqlConnection& connection, std::string_view key) const {
        std::vector<Row> rows = select(connection, keyCondition(key), {}, 1);
        if (rows.empty()) {
            return std::nullopt;
        }
        return std::move(rows.front());
    }
    std::int64_t count(SqlConnection& connection, const Condition& where = {}) const {
        SqlStatement statement = connection.prepare(countSql(schema(), where));
        detail::bindParams(statement, where.params());
        statement.step();
        return statement.columnInt64(0);
    }
    // Reads the rows of any statement whose result names this table's columns (with
    // "<prefix>.<column>" labels when a prefix is given); the statement is stepped to its end.
    std::vector<Row> readAll(SqlStatement& statement,
                             std::optional<std::string_view> tablePrefix = std::nullopt) const {
        const std::string prefix = tablePrefix ? std::string(*tablePrefix) + "." : std::string();
        std::vector<int> positions(schema().columns().size(), -1);
        const int count = statement.columnCount();
        for (int i = 0; i < count; ++i) {
            const std::string label = statement.columnName(i);
            if (label.size() <= prefix.size() || label.compare(0, prefix.size(), prefix) != 0) {
                continue;
            }
            if (const ColumnSchema* column =
                    schema().findColumn(std::string_view(label).substr(prefix.size()))) {
                positions[static_cast<std::size_t>(column - schema().columns().data())] = i;
            }
        }
        std::vector<Row> rows;
        while (statement.step()) {
            rows.push_back(readRow<R>([&](std::size_t index) {
                const int position = positions[index];
                return position < 0 ? SqlValue(nullptr) : statement.columnValue(position);
            }));
        }
        return rows;
    }

    // "id" = ? for a key.
    static Condition keyCondition(std::string_view key) {
        return Condition::raw(quoteIdentifier(schema().primaryKeyColumn().sqlName) + " = ?",
                              {SqlValue(std::string(key))});
    }

protected:
    explicit Table(std::optional<std::string> alias) : alias_(std::move(alias)) {
        const std::string& qualifier = alias_ ? *alias_ : schema().sqlName();
        columns_.reserve(schema().columns().size());
        for (const ColumnSchema& column : schema().columns()) {
            columns_.emplace_back(column, qualifier);
        }
    }

    // Noted before the statement runs: outside a transaction the statement commits as it ends, and
    // the commit is when watchers learn which tables changed.
    void noteChanged(SqlConnection& connection) const { connection.noteTableChanged(schema().sqlName()); }

    template <class Insertable>
    void requireValid(const Insertable& insertable, bool isInserting) const {
        VerificationResult result = validateIntegrity(insertable, isInserting);
        if (!result.isValid()) {
            if constexpr (std::is_same_v<Insertable, Companion>) {
                throw InvalidDataException(schema().companionClassName(), std::move(result));
            } else {
                throw InvalidDataException(schema().rowClassName(), std::move(result));
            }
        }
    }

    static std::vector<std::size_t> presentColumns(const Companion& companion) {
        std::vector<std::size_t> present;
        presentColumns(companion, present);
        return present;
    }
    static void presentColumns(const Companion& companion, std::vector<std::size_t>& present) {
        present.clear();
        forEachColumn<Companion>([&](auto index, const auto& def) {
            if ((companion.*(def.member)).isPresent()) {
                present.push_back(index);
            }
        });
    }
    // Rows bind the fields toColumns holds: every field but the nullable ones without value.
    static std::vector<std::size_t> presentColumns(const Row& row) {
        std::vector<std::size_t> present;
        presentColumns(row, present);
        return present;
    }
    static void presentColumns(const Row& row, std::vector<std::size_t>& present) {
        present.clear();
        forEachColumn<Row>([&](auto index, const auto& def) {
            if (detail::rowFieldPresent(row.*(def.member))) {
                present.push_back(index);
            }
        });
    }
    static std::vector<std::size_t> allColumns() {
        std::vector<std::size_t> all(kColumnCountOf<R>);
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = i;
        }
        return all;
    }

    // Binds the listed columns of the insertable to parameters 1, 2, ...; returns the next index.
    template <class Insertable>
    static int bindColumns(SqlStatement& statement, const Insertable& insertable,
                           const std::vector<std::size_t>& columns) {
        int parameter = 1;
        std::size_t next = 0;
        forEachColumn<Insertable>([&](auto index, const auto& def) {
            if (next < columns.size() && columns[next] == index) {
                detail::bindStored(statement, parameter++, insertable.*(def.member),
                                   storedSecondsRoundingOf<R>());
                ++next;
            }
        });
        return parameter;
    }

    // Runs the insert (or upsert) of the insertable's present columns; an upsert's update applies
    // only to a stored row that meets `updateWhere` when one is given. Returns the rows changed.
    template <class Insertable>
    std::int64_t runWrite(SqlConnection& connection, const Insertable& insertable, bool upsert,
                          const Condition& updateWhere = {}) const {
        const std::vector<std::size_t> present = presentColumns(insertable);
        std::string scratch;
        SqlStatement statement = connection.prepare(
            writeSql(upsert ? WriteKind::upsert : WriteKind::insert, present, updateWhere, scratch));
        const int next = bindColumns(statement, insertable, present);
        detail::bindParams(statement, updateWhere.params(), next);
        return statement.run();
    }
    std::int64_t runWriteAllColumns(SqlConnection& connection, const Row& row, bool upsert,
                                    const Condition& updateWhere = {}) const {
        static const std::vector<std::size_t> all = allColumns();
        std::string scratch;
        SqlStatement statement = connection.prepare(
            writeSql(upsert ? WriteKind::upsert : WriteKind::insert, all, updateWhere, scratch));
        const int next = bindColumns(statement, row, all);
        detail::bindParams(statement, updateWhere.params(), next);
        return statement.run();
    }

    template <class Insertable>
    void writeAll(SqlConnection& connection, const std::vector<Insertable>& insertables, bool upsert) const {
        if (insertables.empty()) {
            return;
        }
        for (const Insertable& insertable : insertables) {
            requireValid(insertable, true);
        }
        noteChanged(connection);
        connection.transaction([&] {
            std::vector<std::size_t> shape;
            std::vector<std::size_t> present;
            present.reserve(kColumnCountOf<R>);
            std::optional<SqlStatement> statement;
            for (const Insertable& insertable : insertables) {
                if constexpr (std::is_same_v<Insertable, Row>) {
                    if (upsert) {
                        present = allColumns();
                    } else {
                        presentColumns(insertable, present);
                    }
                } else {
                    presentColumns(insertable, present);
                }
                if (!statement || present != shape) {
                    statement.reset();
                    statement.emplace(connection.prepare(insertSql(schema(), present, upsert)));
                    shape = present;
                } else {
                    statement->reset();
                }
                bindColumns(*statement, insertable, shape);
                statement->run();
            }
        });
    }

    enum class WriteKind { insert, upsert, update };
    struct WriteSqlCache {
        struct Entry {
            WriteKind kind;
            std::vector<std::size_t> columns;
            std::string where;
            std::string sql;
        };
        static constexpr std::size_t kMaxEntries = 64;
        std::mutex mutex;
        std::deque<Entry> entries;
    };

    // The text of a write of these columns (and condition), built once per shape: a wide row's
    // text quotes every column name, and rebuilding it cost each write more than binding its
    // values. A table sees a handful of shapes; past the cap a text is built into `scratch`.
    const std::string& writeSql(WriteKind kind, const std::vector<std::size_t>& columns,
                                const Condition& where, std::string& scratch) const {
        WriteSqlCache& cache = *writeSqlCache_;
        {
            std::lock_guard lock(cache.mutex);
            for (const auto& entry : cache.entries) {
                if (entry.kind == kind && entry.columns == columns && entry.where == where.sql()) {
                    return entry.sql;
                }
            }
        }
        std::string sql = kind == WriteKind::update
                              ? updateSql(schema(), columns, where)
                              : insertSql(schema(), columns, kind == WriteKind::upsert, where);
        std::lock_guard lock(cache.mutex);
        if (cache.entries.size() >= WriteSqlCache::kMaxEntries) {
            scratch = std::move(sql);
            return scratch;
        }
        // A deque keeps the texts handed out in place as others are added.
        cache.entries.push_back({kind, columns, where.sql(), std::move(sql)});
        return cache.entries.back().sql;
    }

    std::optional<std::string> alias_;
    std::vector<ColumnDescriptor> columns_;
    // Shared by copies and aliases: the texts name the table itself, never the alias.
    std::shared_ptr<WriteSqlCache> writeSqlCache_ = std::make_shared<WriteSqlCache>();
};

}  // namespace nelvo::db
