#pragma once

#include "database/core/sql_value.h"

#include <string>
#include <variant>

namespace nelvo::db {

// A value as SQLite stores or binds it: null, INTEGER, REAL, TEXT or BLOB (the tables never store
// blobs).
using nelvo::SqlValue;

inline bool isSqlNull(const SqlValue& value) {
    return std::holds_alternative<std::nullptr_t>(value);
}

// The value as it appears in diagnostics (NULL, 12, 0.5, 'text', a blob's size).
std::string sqlValueText(const SqlValue& value);

}  // namespace nelvo::db
