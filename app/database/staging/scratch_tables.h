#pragma once

#include "database/core/sql_connection.h"

#include <string>
#include <string_view>

namespace nelvo::db {

// A name for a new scratch table, unique in this process: `prefix` and a number.
std::string newScratchTableName(std::string_view prefix);

// Drops every table whose name starts with `prefix`: what a process stopped in the middle of a
// refresh left behind. Only the first call for a prefix in a process looks; the tables the
// process made itself since are its own.
void dropLeftoverScratchTables(SqlConnection& connection, std::string_view prefix);

}  // namespace nelvo::db
