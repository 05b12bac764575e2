/*
 * Supplies the statements that create the tables of a stored product search snapshot and the
 * triggers that log which products change after it. Product writes add rowids to the change log
 * while a snapshot row exists. Once the log outgrows its limit, a further trigger empties the
 * snapshot, its chunks and the log together.
 */
#include "database/search/product_search_snapshot_sql.h"

#include <string>

namespace nelvo::db {

IndexSet productSearchSnapshotIndexSet() {
    const std::string snapshot = kProductSearchSnapshotTable;
    const std::string chunks = kProductSearchSnapshotChunksTable;
    const std::string changes = kProductSearchChangesTable;
    // With no snapshot row there is nothing to bring up to date, so the triggers skip logging and
    // product writes avoid that cost.
    const std::string whileKept = " WHEN EXISTS (SELECT 1 FROM " + snapshot + ") BEGIN ";
    // Not INSERT OR IGNORE: the conflict rule of the statement that fires a trigger (an upsert's,
    // say) overrides the trigger's own.
    const auto logRow = [&](const char* row) {
        // A rowid already in the log is skipped, so a product edited ten times takes one entry and
        // the UNIQUE constraint does not fail the product write.
        return "INSERT INTO " + changes + " (product_rowid) SELECT " + row +
               " WHERE NOT EXISTS (SELECT 1 FROM " + changes + " WHERE product_rowid = " + row + "); ";
    };
    IndexSet set{"product search snapshot", {"pos_product_entries"}, {}};
    // Tables come before triggers because SQLite needs a trigger's own table to exist when the
    // trigger is created. The update trigger logs both OLD.rowid and NEW.rowid, which covers a row
    // whose rowid changes. The log may hold exactly kProductSearchSnapshotMaxChanges rows; the
    // next one sets off the clearing.
    set.statements = {
        "CREATE TABLE IF NOT EXISTS " + snapshot +
            " (store_id TEXT NOT NULL, parts INTEGER NOT NULL, bytes INTEGER NOT NULL, chunks INTEGER NOT "
            "NULL)",
        "CREATE TABLE IF NOT EXISTS " + chunks + " (chunk INTEGER PRIMARY KEY, data BLOB NOT NULL)",
        // Only ever emptied whole, so a new row's seq is the number of rows logged.
        "CREATE TABLE IF NOT EXISTS " + changes +
            " (seq INTEGER PRIMARY KEY, product_rowid INTEGER NOT NULL UNIQUE)",
        "CREATE TRIGGER IF NOT EXISTS pos_product_search_logged_insert AFTER INSERT ON pos_product_entries" +
            whileKept + logRow("NEW.rowid") + "END",
        "CREATE TRIGGER IF NOT EXISTS pos_product_search_logged_update AFTER UPDATE ON pos_product_entries" +
            whileKept + logRow("OLD.rowid") + logRow("NEW.rowid") + "END",
        "CREATE TRIGGER IF NOT EXISTS pos_product_search_logged_delete AFTER DELETE ON pos_product_entries" +
            whileKept + logRow("OLD.rowid") + "END",
        "CREATE TRIGGER IF NOT EXISTS pos_product_search_log_full AFTER INSERT ON " + changes +
            " WHEN NEW.seq > " + std::to_string(kProductSearchSnapshotMaxChanges) + " BEGIN DELETE FROM " +
            snapshot + "; DELETE FROM " + chunks + "; DELETE FROM " + changes + "; END",
    };
    return set;
}

}  // namespace nelvo::db
