#pragma once

#include "database/core/sql_connection.h"

#include <QCoroTask>

#include <string>
#include <string_view>

namespace nelvo::db {

// A name for a new scratch table, unique in this process: `prefix` and a number.
std::string newScratchTableName(std::string_view prefix);

// Drops every table whose name starts with `prefix`: what a process stopped in the middle of a
// refresh left behind. Only the first call for a prefix in a process looks; the tables the
// process made itself since are its own.
void dropLeftoverScratchTables(SqlConnection& connection, std::string_view prefix);

// A file of scratch tables beside the database, attached to `connection` as schema `schema` (a
// name from newScratchTableName) and encrypted with the database's key. Its pages are written once
// into that file: not through the database's log, not copied into the database by a checkpoint,
// and not left in it as free pages once the rows have gone in place. It keeps no journal on disk
// and is never synced: a stopped process's file is only ever deleted. A file of the same name
// left behind is deleted first. A database without a file (in memory) gets a temporary one.
void attachScratchFile(SqlConnection& connection, const std::string& schema);
// Detaches the scratch file `schema` when it is attached and deletes it. Outside any transaction.
void detachScratchFile(SqlConnection& connection, const std::string& schema);
// Deletes the scratch files beside the database whose schema names start with `prefix` and that
// are not attached: what a stopped process left. Only the first call for a prefix and a database
// in a process looks.
void removeLeftoverScratchFiles(SqlConnection& connection, std::string_view prefix);

// Drops the scratch table `quotedName` when it exists, without overwriting the pages it frees.
// SQLCipher wipes every freed page by default, so dropping a million staged rows wrote each of
// their pages again through the log (half a minute at a first sign-in); what a scratch table held
// is what the stored tables it was put into hold, in an encrypted file, so the wipe hides nothing.
void dropScratchTable(SqlConnection& connection, const std::string& quotedName);

// Awaits `dropping`, the drop of a put-in-place's scratch tables once its transaction has
// committed (inside it the drop would keep a copy of every page in memory). A failure is logged by
// `logger` as `event`, not passed on: the new rows stand, and the next start's first refresh drops
// what a failed or interrupted drop left.
QCoro::Task<void> dropAfterCommit(QCoro::Task<void> dropping, std::string logger, std::string_view event);

}  // namespace nelvo::db
