#include "database/search/sale_status_texts_sql.h"

#include <string>

namespace nelvo::db {
namespace {

constexpr char kStatusText[] = "lower(status || ' ' || sync_status)";

// A sale without a store counts under none, and one without a status text under the empty text,
// which no search holds.
std::string keyOf(const std::string& row) {
    return "coalesce(" + row + ".store_id, ''), coalesce(lower(" + row + ".status || ' ' || " + row +
           ".sync_status), '')";
}

std::string matchOf(const std::string& row) {
    return " WHERE store_id = coalesce(" + row + ".store_id, '') AND status_text = coalesce(lower(" + row +
           ".status || ' ' || " + row + ".sync_status), '')";
}

std::string addRow(const std::string& row) {
    return "INSERT INTO pos_sale_status_texts (store_id, status_text, sale_count) VALUES (" + keyOf(row) +
           ", 1) ON CONFLICT (store_id, status_text) DO UPDATE SET sale_count = sale_count + 1;";
}

std::string takeRow(const std::string& row) {
    return "UPDATE pos_sale_status_texts SET sale_count = sale_count - 1" + matchOf(row) +
           "; DELETE FROM pos_sale_status_texts" + matchOf(row) + " AND sale_count <= 0;";
}

constexpr char kTriggersMissing[] =
    " WHERE NOT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND "
    "name = 'trg_pos_sale_status_texts_insert')";

}  // namespace

std::string_view saleStatusSearchText() {
    return kStatusText;
}

IndexSet saleStatusTextsIndexSet() {
    IndexSet set{"sale status texts", {"pos_sale_entries"}, {}};
    set.statements.push_back(
        "CREATE TABLE IF NOT EXISTS pos_sale_status_texts (store_id TEXT NOT NULL, status_text TEXT NOT "
        "NULL, "
        "sale_count INTEGER NOT NULL, PRIMARY KEY (store_id, status_text)) WITHOUT ROWID");
    // The insert trigger is made last: while it is missing the texts are counted again, so an open
    // cut off part-way leaves no half-counted table behind.
    set.statements.push_back(std::string("DELETE FROM pos_sale_status_texts") + kTriggersMissing);
    // Run at every open: the rowid bound is NULL while the triggers are there, which ends the scan
    // before its first row (as the day totals' rebuild does).
    set.statements.push_back(
        "INSERT INTO pos_sale_status_texts (store_id, status_text, sale_count) SELECT " + keyOf("s") +
        ", COUNT(*) FROM pos_sale_entries AS s NOT INDEXED WHERE s.rowid <= (SELECT 9223372036854775807" +
        kTriggersMissing + ") GROUP BY 1, 2");
    set.statements.push_back(
        "CREATE TRIGGER IF NOT EXISTS trg_pos_sale_status_texts_delete AFTER DELETE ON pos_sale_entries "
        "BEGIN " +
        takeRow("OLD") + " END");
    set.statements.push_back(
        "CREATE TRIGGER IF NOT EXISTS trg_pos_sale_status_texts_update AFTER UPDATE OF store_id, status, "
        "sync_status ON pos_sale_entries WHEN OLD.store_id IS NOT NEW.store_id OR OLD.status IS NOT "
        "NEW.status "
        "OR OLD.sync_status IS NOT NEW.sync_status BEGIN " +
        takeRow("OLD") + " " + addRow("NEW") + " END");
    set.statements.push_back(
        "CREATE TRIGGER IF NOT EXISTS trg_pos_sale_status_texts_insert AFTER INSERT ON pos_sale_entries "
        "BEGIN " +
        addRow("NEW") + " END");
    return set;
}

}  // namespace nelvo::db
