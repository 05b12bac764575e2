#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "database/schema/column_storage.h"
#include "database/schema/table_fields.h"
#include "database/schema/table_schema.h"
#include "database/schema/verification_result.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace nelvo::db {

// Column values in column order, keyed by SQL name.
using ColumnValues = std::vector<std::pair<std::string, SqlValue>>;

// The schema of a table, built once on first use from its declaration.
template <TableStruct S>
const TableSchema& schemaOf() {
    using Row = RowOf<S>;
    static const TableSchema schema = [] {
        std::vector<ColumnSchema> columns;
        columns.reserve(kColumnCountOf<Row>);
        forEachColumn<Row>([&](auto, const auto& def) {
            using Def = std::remove_cvref_t<decltype(def)>;
            columns.push_back(makeColumnSchema(def.sqlName, ColumnStorage<typename Def::Type>::kind,
                                               FieldType<typename Def::Member>::nullable, def.defaultValue));
        });
        return TableSchema(Row::getter, Row::primaryKey, std::move(columns));
    }();
    return schema;
}

// How a table rounds the date-times it stores: toward zero unless its declaration names another
// rounding (`static constexpr auto storedSecondsRounding = ...`).
template <TableStruct S>
constexpr StoredSecondsRounding storedSecondsRoundingOf() {
    if constexpr (requires { S::storedSecondsRounding; }) {
        return S::storedSecondsRounding;
    } else {
        return StoredSecondsRounding::towardZero;
    }
}

namespace detail {

std::string dateTimeText(const DateTime& value);  // local "2025-03-01 09:30:00.000"
std::string fieldText(const std::string& value);
std::string fieldText(std::int64_t value);
std::string fieldText(double value);
std::string fieldText(bool value);
std::string fieldText(const DateTime& value);
Json fieldJson(const std::string& value);
Json fieldJson(std::int64_t value);
Json fieldJson(double value);
Json fieldJson(bool value);
Json fieldJson(const DateTime& value);
std::size_t fieldHash(const std::string& value);
std::size_t fieldHash(std::int64_t value);
std::size_t fieldHash(double value);
std::size_t fieldHash(bool value);
std::size_t fieldHash(const DateTime& value);
inline void hashCombine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}
[[noreturn]] void failRead(const TableSchema& schema, std::size_t column, const std::string& reason);

// A row field as it is bound: the storage form, or NULL for an empty optional.
template <class T>
SqlValue rowFieldToSql(const T& value, StoredSecondsRounding rounding) {
    return storedFormOf(value, rounding);
}
template <class T>
SqlValue rowFieldToSql(const std::optional<T>& value, StoredSecondsRounding rounding) {
    return value ? storedFormOf(*value, rounding) : SqlValue(nullptr);
}

template <class T>
bool rowFieldPresent(const T&) {
    return true;
}
template <class T>
bool rowFieldPresent(const std::optional<T>& value) {
    return value.has_value();
}

template <class T>
std::string rowFieldText(const T& value) {
    return fieldText(value);
}
template <class T>
std::string rowFieldText(const std::optional<T>& value) {
    return value ? fieldText(*value) : std::string("null");
}

template <class T>
Json rowFieldJson(const T& value) {
    return fieldJson(value);
}
template <class T>
Json rowFieldJson(const std::optional<T>& value) {
    return value ? fieldJson(*value) : Json(nullptr);
}

template <class T>
std::size_t rowFieldHash(const T& value) {
    return fieldHash(value);
}
template <class T>
std::size_t rowFieldHash(const std::optional<T>& value) {
    return value ? fieldHash(*value) : std::size_t{0x51ed27};
}

// Reads one stored value into a row field of type M (T or std::optional<T>).
template <class M>
M rowFieldFromSql(const TableSchema& schema, std::size_t column, SqlValue&& stored) {
    using T = typename FieldType<M>::type;
    if (isSqlNull(stored)) {
        if constexpr (FieldType<M>::nullable) {
            return std::nullopt;
        } else {
            failRead(schema, column, "NULL in a NOT NULL column");
        }
    }
    try {
        return ColumnStorage<T>::fromSql(std::move(stored));
    } catch (const std::invalid_argument& error) {
        failRead(schema, column, error.what());
    }
}

}  // namespace detail

// The present fields of a companion (a present null as SQL NULL), in column order.
template <TableCompanion C>
ColumnValues toColumns(const C& companion) {
    const TableSchema& schema = schemaOf<C>();
    ColumnValues out;
    forEachColumn<C>([&](auto index, const auto& def) {
        const auto& field = companion.*(def.member);
        if (field.isPresent()) {
            out.emplace_back(schema.column(index).sqlName,
                             field.hasValue() ? storedFormOf(field.value(), storedSecondsRoundingOf<C>())
                                              : SqlValue(nullptr));
        }
    });
    return out;
}

// Every field of a row except the nullable ones without a value, in column order.
template <TableRow R>
ColumnValues toColumns(const R& row) {
    const TableSchema& schema = schemaOf<R>();
    ColumnValues out;
    out.reserve(kColumnCountOf<R>);
    forEachColumn<R>([&](auto index, const auto& def) {
        const auto& field = row.*(def.member);
        if (detail::rowFieldPresent(field)) {
            out.emplace_back(schema.column(index).sqlName,
                             detail::rowFieldToSql(field, storedSecondsRoundingOf<R>()));
        }
    });
    return out;
}

// The row's JSON form: every column in order under its field name, null for a missing value;
// date-times as milliseconds since the epoch.
template <TableRow R>
Json toJson(const R& row) {
    const TableSchema& schema = schemaOf<R>();
    Json out = Json::object();
    forEachColumn<R>([&](auto index, const auto& def) {
        out[schema.column(index).fieldName] = detail::rowFieldJson(row.*(def.member));
    });
    return out;
}

// "PosCategoryEntry(id: c1, storeId: null, ...)"
template <TableRow R>
std::string toText(const R& row) {
    const TableSchema& schema = schemaOf<R>();
    std::string out = schema.rowClassName() + "(";
    forEachColumn<R>([&](auto index, const auto& def) {
        if (index > 0) {
            out += ", ";
        }
        out += schema.column(index).fieldName;
        out += ": ";
        out += detail::rowFieldText(row.*(def.member));
    });
    out += ")";
    return out;
}

// "PosCategoryEntriesCompanion(id: Value(c1), storeId: Value(null), slug: absent, ..., rowid: absent)"
template <TableCompanion C>
std::string toText(const C& companion) {
    const TableSchema& schema = schemaOf<C>();
    std::string out = schema.companionClassName() + "(";
    forEachColumn<C>([&](auto index, const auto& def) {
        const auto& field = companion.*(def.member);
        out += schema.column(index).fieldName;
        out += ": ";
        if (field.isAbsent()) {
            out += "absent";
        } else {
            out += "Value(";
            out += field.hasValue() ? detail::fieldText(field.value()) : std::string("null");
            out += ")";
        }
        out += ", ";
    });
    out += "rowid: absent)";
    return out;
}

// A combination of every field in column order.
template <TableRow R>
std::size_t hashValue(const R& row) {
    std::size_t seed = kColumnCountOf<R>;
    forEachColumn<R>(
        [&](auto, const auto& def) { detail::hashCombine(seed, detail::rowFieldHash(row.*(def.member))); });
    return seed;
}

template <TableRow R>
struct RowHash {
    std::size_t operator()(const R& row) const { return hashValue(row); }
};

// Builds a row from stored values in column order; valueAt(i) gives the value of column i.
// NULL in a NOT NULL column, or a value that does not convert to the column's kind, fails the read.
template <TableRow R, class ValueAt>
R readRow(ValueAt&& valueAt) {
    const TableSchema& schema = schemaOf<R>();
    R row;
    forEachColumn<R>([&](auto index, const auto& def) {
        using M = typename std::remove_cvref_t<decltype(def)>::Member;
        row.*(def.member) =
            detail::rowFieldFromSql<M>(schema, index, valueAt(static_cast<std::size_t>(index)));
    });
    return row;
}

// The integrity check of a companion: a present null in a NOT NULL column fails as not nullable;
// when inserting, a required column left absent fails as missing.
template <TableCompanion C>
VerificationResult validateCompanion(const C& companion, bool isInserting) {
    const TableSchema& schema = schemaOf<C>();
    VerificationResult result;
    forEachColumn<C>([&](auto index, const auto& def) {
        const ColumnSchema& column = schema.column(index);
        const auto& field = companion.*(def.member);
        if (field.isNull() && !column.nullable) {
            result.add(column.fieldName, FieldFailure::notNullable);
        } else if (field.isAbsent() && isInserting && column.isRequired()) {
            result.add(column.fieldName, FieldFailure::missing);
        }
    });
    return result;
}

// A row holds every NOT NULL field, so only a nullable field without value is left out; it is never
// required.
template <TableRow R>
VerificationResult validateRow(const R& row, bool isInserting) {
    const TableSchema& schema = schemaOf<R>();
    VerificationResult result;
    forEachColumn<R>([&](auto index, const auto& def) {
        const ColumnSchema& column = schema.column(index);
        if (!detail::rowFieldPresent(row.*(def.member)) && isInserting && column.isRequired()) {
            result.add(column.fieldName, FieldFailure::missing);
        }
    });
    return result;
}

}  // namespace nelvo::db
