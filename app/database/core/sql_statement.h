#pragma once

#include "database/core/sql_error.h"
#include "database/core/sql_value.h"

#include <QByteArray>
#include <QString>

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct sqlite3_stmt;

namespace nelvo {

namespace detail {
struct SqlConnectionState;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

// One prepared statement. Values reach SQL only as bound parameters (1-based indexes, or names
// such as ":id"). Column reads are 0-based, by index or by result column name. A statement returns
// to its connection's cache when destroyed, so preparing the same text again is cheap.
//
// Reads: columnInt64/columnDouble/columnText/... follow SQLite's own conversions (NULL reads as 0
// or empty). get<T> is strict: NULL in a non-optional T is an error naming the column, and
// get<std::optional<T>> reads NULL as nothing.
class SqlStatement {
public:
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    ~SqlStatement();

    // ---- binding
    SqlStatement& bindNull(int index);
    SqlStatement& bindInt64(int index, std::int64_t value);
    SqlStatement& bindDouble(int index, double value);
    SqlStatement& bindText(int index, std::string_view utf8);
    SqlStatement& bindBlob(int index, const void* data, std::size_t size);
    SqlStatement& bindValue(int index, const SqlValue& value);

    // Any of: nullptr, bool (0/1), integers, floating point, text (std::string, std::string_view,
    // const char*, QString), QByteArray (a blob), SqlValue, and std::optional of those (nothing
    // binds NULL).
    template <class T>
    SqlStatement& bind(int index, const T& value);
    template <class T>
    SqlStatement& bind(std::string_view name, const T& value) {
        return bind(parameterIndex(name), value);
    }
    // Binds the arguments to parameters 1, 2, ...
    template <class... Args>
    SqlStatement& bindAll(const Args&... args) {
        int index = 0;
        (bind(++index, args), ...);
        return *this;
    }
    int parameterCount() const;
    // The index of a named parameter (":name", "@name", "$name"); an error when there is none.
    int parameterIndex(std::string_view name) const;

    // ---- running
    // Advances: true when a row is ready to read, false when the statement has finished.
    bool step();
    // Runs to the end and returns the number of rows the statement changed.
    std::int64_t run();
    // Makes the statement ready to run again; the bindings stay.
    void reset();
    void clearBindings();

    // ---- reading the current row
    int columnCount() const;
    std::string columnName(int index) const;
    // The index of a result column by name; an error naming the column when there is none.
    int columnIndex(std::string_view name) const;
    SqlType columnType(int index) const;
    bool isNull(int index) const;
    std::int64_t columnInt64(int index) const;
    double columnDouble(int index) const;
    std::string columnText(int index) const;
    QString columnString(int index) const;
    QByteArray columnBlob(int index) const;
    SqlValue columnValue(int index) const;

    template <class T>
    T get(int index) const;
    template <class T>
    T get(std::string_view name) const {
        return get<T>(columnIndex(name));
    }

    // The statement's SQL text as prepared (for diagnostics; never for logs that may see keys).
    std::string sql() const;

private:
    friend class SqlConnection;
    SqlStatement(std::shared_ptr<detail::SqlConnectionState> state, sqlite3_stmt* stmt, std::string cacheKey);

    [[noreturn]] void fail(int rc) const;
    void check(int rc) const;
    void checkColumn(int index) const;
    [[noreturn]] void failNull(int index) const;
    void release() noexcept;

    std::shared_ptr<detail::SqlConnectionState> state_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string cacheKey_;
    mutable std::vector<std::string> columnNames_;
};

template <class T>
SqlStatement& SqlStatement::bind(int index, const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
        return bindNull(index);
    } else if constexpr (std::is_same_v<V, bool>) {
        return bindInt64(index, value ? 1 : 0);
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
        static_assert(!std::is_enum_v<V>, "bind an enum through its stored text or number");
        return bindInt64(index, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<V>) {
        return bindDouble(index, static_cast<double>(value));
    } else if constexpr (std::is_same_v<V, QString>) {
        const QByteArray utf8 = value.toUtf8();
        return bindText(index, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    } else if constexpr (std::is_same_v<V, QByteArray>) {
        return bindBlob(index, value.constData(), static_cast<std::size_t>(value.size()));
    } else if constexpr (std::is_same_v<V, SqlValue>) {
        return bindValue(index, value);
    } else if constexpr (detail::IsOptional<V>::value) {
        if (!value) {
            return bindNull(index);
        }
        return bind(index, *value);
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return bindText(index, std::string_view(value));
    } else {
        static_assert(sizeof(V) == 0, "no SQL binding for this type");
    }
}

template <class T>
T SqlStatement::get(int index) const {
    checkColumn(index);
    if constexpr (std::is_same_v<T, SqlValue>) {
        return columnValue(index);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (isNull(index)) {
            return std::nullopt;
        }
        return get<typename T::value_type>(index);
    } else {
        if (isNull(index)) {
            failNull(index);
        }
        if constexpr (std::is_same_v<T, bool>) {
            return columnInt64(index) != 0;
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<T>(columnInt64(index));
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(columnDouble(index));
        } else if constexpr (std::is_same_v<T, std::string>) {
            return columnText(index);
        } else if constexpr (std::is_same_v<T, QString>) {
            return columnString(index);
        } else if constexpr (std::is_same_v<T, QByteArray>) {
            return columnBlob(index);
        } else {
            static_assert(sizeof(T) == 0, "no SQL column read for this type");
        }
    }
}

}  // namespace nelvo
