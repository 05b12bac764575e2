#include "database/search/sale_period_sql.h"

#include <string>

namespace nelvo::db {
namespace {

constexpr char kSearchText[] =
    "lower(coalesce(sale_number, '') || ' ' || local_sale_number || ' ' || coalesce(invoice_number, '') || "
    "' ' || coalesce(local_invoice_number, '') || ' ' || coalesce(customer_name, ''))";

// The whole UTC day holding a stored second, rounded toward minus infinity.
std::string dayOf(const std::string& row) {
    return "((" + row + ".sold_at - (((" + row + ".sold_at % 86400) + 86400) % 86400)) / 86400)";
}

std::string classOf(const std::string& row) {
    return "(CASE " + row + ".sync_status WHEN 'synced' THEN 1 WHEN 'pending_sync' THEN 2 ELSE 0 END)";
}

// grand_total holds major units: each sale is rounded to minor units before the sum, as the cards
// show it, so adding and taking away one sale always moves the sum by the same amount.
std::string minorOf(const std::string& row) {
    return "CAST(ROUND(" + row + ".grand_total * 100) AS INTEGER)";
}

std::string addRow(const std::string& row) {
    return "INSERT INTO pos_sale_day_totals (store_id, day, sync_class, sale_count, total_minor) VALUES (" +
           row + ".store_id, " + dayOf(row) + ", " + classOf(row) + ", 1, " + minorOf(row) +
           ") ON CONFLICT (store_id, day, sync_class) DO UPDATE SET sale_count = sale_count + 1, "
           "total_minor = total_minor + excluded.total_minor;";
}

std::string takeRow(const std::string& row) {
    const std::string key = " WHERE store_id = " + row + ".store_id AND day = " + dayOf(row) +
                            " AND sync_class = " + classOf(row);
    return "UPDATE pos_sale_day_totals SET sale_count = sale_count - 1, total_minor = total_minor - " +
           minorOf(row) + key + "; DELETE FROM pos_sale_day_totals" + key + " AND sale_count <= 0;";
}

constexpr char kTriggersMissing[] =
    " WHERE NOT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND "
    "name = 'trg_pos_sale_day_totals_insert')";

}  // namespace

std::string_view salePeriodSearchText() {
    return kSearchText;
}

IndexSet salePeriodIndexSet() {
    // The sale history and the printing desk read one store's sales of a period newest first, a
    // page at a time (the local id settles sales of the same second), and count, sum and search
    // them from the index alone, without visiting years of rows. It replaces the indexes of the
    // same columns without the search text.
    IndexSet set{"sale period index", {"pos_sale_entries"}, {}};
    set.statements.push_back(std::string("CREATE INDEX IF NOT EXISTS idx_pos_sales_period "
                                         "ON pos_sale_entries (store_id, sold_at, local_id, grand_total, "
                                         "sync_status, ") +
                             kSearchText + ")");
    set.statements.push_back("DROP INDEX IF EXISTS idx_pos_sales_store_sold_at_sync");
    set.statements.push_back("DROP INDEX IF EXISTS idx_pos_sales_store_sold_at");
    set.statements.push_back(
        "CREATE TABLE IF NOT EXISTS pos_sale_day_totals (store_id TEXT NOT NULL, day INTEGER NOT NULL, "
        "sync_class INTEGER NOT NULL, sale_count INTEGER NOT NULL, total_minor INTEGER NOT NULL, "
        "PRIMARY KEY (store_id, day, sync_class)) WITHOUT ROWID");
    // The insert trigger is made last: while it is missing the totals are rebuilt, so an open cut
    // off part-way leaves no half-counted table behind.
    set.statements.push_back(std::string("DELETE FROM pos_sale_day_totals") + kTriggersMissing);
    // Run at every open. Gated by a WHERE NOT EXISTS, SQLite tested it on each row of a scan of the
    // period index, so every open read every sale (0.6 s at 1,000,000) to insert nothing. A rowid
    // bound that is NULL while the triggers are there ends a rowid scan before its first row (NOT
    // INDEXED keeps the planner on the rowid; the rebuild reads every row anyway).
    set.statements.push_back(
        "INSERT INTO pos_sale_day_totals (store_id, day, sync_class, sale_count, total_minor) SELECT "
        "store_id, " +
        dayOf("s") + ", " + classOf("s") + ", COUNT(*), SUM(" + minorOf("s") +
        ") FROM pos_sale_entries AS s NOT INDEXED WHERE s.rowid <= (SELECT 9223372036854775807" +
        kTriggersMissing + ") GROUP BY 1, 2, 3");
    set.statements.push_back(
        "CREATE TRIGGER IF NOT EXISTS trg_pos_sale_day_totals_delete AFTER DELETE ON "
        "pos_sale_entries BEGIN " +
        takeRow("OLD") + " END");
    set.statements.push_back(
        "CREATE TRIGGER IF NOT EXISTS trg_pos_sale_day_totals_update AFTER UPDATE OF store_id, sold_at, "
        "sync_status, grand_total ON pos_sale_entries WHEN OLD.store_id IS NOT NEW.store_id OR OLD.sold_at "
        "IS "
        "NOT NEW.sold_at OR OLD.sync_status IS NOT NEW.sync_status OR OLD.grand_total IS NOT NEW.grand_total "
        "BEGIN " +
        takeRow("OLD") + " " + addRow("NEW") + " END");
    set.statements.push_back(
        "CREATE TRIGGER IF NOT EXISTS trg_pos_sale_day_totals_insert AFTER INSERT ON "
        "pos_sale_entries BEGIN " +
        addRow("NEW") + " END");
    return set;
}

}  // namespace nelvo::db
