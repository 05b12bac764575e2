#pragma once

#include "core/time/date_time.h"
#include "database/schema/sql_value.h"
#include "database/schema/value_kind.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

namespace nelvo::db {

// Date-times are stored as whole seconds since the epoch. The sale and sync tables drop the
// remainder of the milliseconds (rounded down) divided by 1000, so a time before 1970 moves toward
// 1970 (-500 ms gives 0), and keep that form for the files that hold it; the document store rounds
// toward minus infinity (-500 ms gives -1), so every instant falls in the second that holds it.
enum class StoredSecondsRounding { towardZero, towardMinusInfinity };
std::int64_t dateTimeToStoredSeconds(const DateTime& value,
                                     StoredSecondsRounding rounding = StoredSecondsRounding::towardZero);
// The local date-time of a stored second; throws std::invalid_argument beyond what a DateTime holds.
DateTime dateTimeFromStoredSeconds(std::int64_t seconds);

// The conversions between a field type and its stored form. A read throws
// std::invalid_argument when the stored value cannot be converted; NULL is handled by the caller.
template <class T>
struct ColumnStorage;

template <>
struct ColumnStorage<std::string> {
    static constexpr ValueKind kind = ValueKind::text;
    static SqlValue toSql(const std::string& value) { return value; }
    static std::string fromSql(const SqlValue& stored);
    static std::string fromSql(SqlValue&& stored) {
        if (auto* text = std::get_if<std::string>(&stored)) {
            return std::move(*text);
        }
        return fromSql(static_cast<const SqlValue&>(stored));
    }
};

template <>
struct ColumnStorage<std::int64_t> {
    static constexpr ValueKind kind = ValueKind::integer;
    static SqlValue toSql(std::int64_t value) { return value; }
    // A stored real is truncated toward zero, a stored text is parsed.
    static std::int64_t fromSql(const SqlValue& stored);
};

template <>
struct ColumnStorage<double> {
    static constexpr ValueKind kind = ValueKind::real;
    static SqlValue toSql(double value) { return value; }
    // A stored integer is widened, a stored text is parsed.
    static double fromSql(const SqlValue& stored);
};

template <>
struct ColumnStorage<bool> {
    static constexpr ValueKind kind = ValueKind::boolean;
    static SqlValue toSql(bool value) { return std::int64_t{value ? 1 : 0}; }
    // False for 0, true for any other value.
    static bool fromSql(const SqlValue& stored) { return ColumnStorage<std::int64_t>::fromSql(stored) != 0; }
};

template <>
struct ColumnStorage<DateTime> {
    static constexpr ValueKind kind = ValueKind::dateTime;
    static SqlValue toSql(const DateTime& value,
                          StoredSecondsRounding rounding = StoredSecondsRounding::towardZero) {
        return dateTimeToStoredSeconds(value, rounding);
    }
    static DateTime fromSql(const SqlValue& stored) {
        return dateTimeFromStoredSeconds(ColumnStorage<std::int64_t>::fromSql(stored));
    }
};

// The stored form of a field value in a table whose date-times round as `rounding`.
template <class T>
SqlValue storedFormOf(const T& value, StoredSecondsRounding rounding) {
    if constexpr (std::is_same_v<T, DateTime>) {
        return ColumnStorage<DateTime>::toSql(value, rounding);
    } else {
        return ColumnStorage<T>::toSql(value);
    }
}

}  // namespace nelvo::db
