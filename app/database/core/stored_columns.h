#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "database/core/sql_statement.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo::db {

// How many ids the local stores bind into one `IN (...)` list, below SQLite's limit of variables.
inline constexpr std::size_t kIdsPerQuery = 500;

// Calls `each` with the ids a kIdsPerQuery at a time, in their order.
template <class Each>
void forEachIdSlice(const std::vector<std::string>& ids, Each each) {
    for (std::size_t from = 0; from < ids.size(); from += kIdsPerQuery) {
        const std::vector<std::string> slice(
            ids.begin() + std::ptrdiff_t(from),
            ids.begin() + std::ptrdiff_t(std::min(ids.size(), from + kIdsPerQuery)));
        each(slice);
    }
}

// A row's nullable field as its stored JSON form writes it: the value, or null.
inline Json textOrNull(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

inline Json timeOrNull(const std::optional<DateTime>& value) {
    return value ? Json(value->toIso8601String()) : Json(nullptr);
}

// A text column of the statement's current row: none for NULL.
inline std::optional<std::string> optionalColumnText(const SqlStatement& statement, int column) {
    return statement.isNull(column) ? std::nullopt : std::optional<std::string>(statement.columnText(column));
}

// The same, with NULL read as an empty text.
inline std::string columnTextOrEmpty(const SqlStatement& statement, int column) {
    return statement.isNull(column) ? std::string() : statement.columnText(column);
}

}  // namespace nelvo::db
