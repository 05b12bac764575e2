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

// Drops the scratch table `quotedName` when it exists, without overwriting the pages it frees.
// SQLCipher wipes every freed page by default, so dropping a million staged rows wrote each of
// their pages again through the log (half a minute at a first sign-in); what a scratch table held
// is what the stored tables it was put into hold, in an encrypted file, so the wipe hides nothing.
void dropScratchTable(SqlConnection& connection, const std::string& quotedName);

}  // namespace nelvo::db
