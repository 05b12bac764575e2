#pragma once

#include "database/core/table_registry.h"

namespace nelvo {

// The sync engine's four tables: the sales outbox, the history of sync passes, the failure log and
// the pull cursors. Time columns hold whole seconds since the Unix epoch.
namespace sync_tables {

inline constexpr char kOutbox[] = "sync_outbox_entries";
inline constexpr char kSessions[] = "sync_session_entries";
inline constexpr char kFailures[] = "sync_failure_entries";
inline constexpr char kCursors[] = "sync_cursor_entries";

TableEntry outboxTable();
TableEntry sessionTable();
TableEntry failureTable();
TableEntry cursorTable();

// Adds the four tables (the application's registry gets them when the module loads).
void registerTables(TableRegistry& registry);

}  // namespace sync_tables

}  // namespace nelvo
