#include "features/documents/data/datasources/sale_type_totals_sql.h"

#include <string>

namespace nelvo {
namespace {

// The payload's type as the summary reads it; none and empty decide a type alike.
std::string typeOf(const std::string& row) {
    return "coalesce(CASE WHEN json_valid(" + row + ".remote_payload_json) THEN json_extract(" + row +
           ".remote_payload_json, '$.document_type') END, '')";
}

// The key columns of one sale, in the table's order (a sale without a store counts under none).
std::string keyOf(const std::string& row) {
    return "coalesce(" + row + ".store_id, ''), " + typeOf(row) + ", " + row +
           ".remote_invoice_id IS NOT NULL, " + row + ".invoice_number IS NOT NULL, coalesce(CAST(ROUND(" +
           row + ".due_total * 100) AS INTEGER) >= 1, 0)";
}

std::string matchOf(const std::string& row) {
    return " WHERE store_id = coalesce(" + row + ".store_id, '') AND payload_type = " + typeOf(row) +
           " AND remote_invoice = (" + row + ".remote_invoice_id IS NOT NULL) AND invoice_number = (" + row +
           ".invoice_number IS NOT NULL) AND due_open = coalesce(CAST(ROUND(" + row +
           ".due_total * 100) AS INTEGER) >= 1, 0)";
}

constexpr char kColumns[] = "(store_id, payload_type, remote_invoice, invoice_number, due_open, sale_count)";

std::string addRow(const std::string& row) {
    return std::string("INSERT INTO pos_sale_type_totals ") + kColumns + " VALUES (" + keyOf(row) +
           ", 1) ON CONFLICT (store_id, payload_type, remote_invoice, invoice_number, due_open) DO UPDATE "
           "SET "
           "sale_count = sale_count + 1;";
}

std::string takeRow(const std::string& row) {
    return "UPDATE pos_sale_type_totals SET sale_count = sale_count - 1" + matchOf(row) +
           "; DELETE FROM pos_sale_type_totals" + matchOf(row) + " AND sale_count <= 0;";
}

constexpr char kTriggersMissing[] =
    " WHERE NOT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND "
    "name = 'trg_pos_sale_type_totals_insert')";

}  // namespace

IndexSet saleTypeTotalsIndexSet() {
    IndexSet set{"sale type totals", {"pos_sale_entries"}, {}};
    set.statements.push_back(
        "CREATE TABLE IF NOT EXISTS pos_sale_type_totals (store_id TEXT NOT NULL, payload_type TEXT NOT "
        "NULL, "
        "remote_invoice INTEGER NOT NULL, invoice_number INTEGER NOT NULL, due_open INTEGER NOT NULL, "
        "sale_count INTEGER NOT NULL, PRIMARY KEY (store_id, payload_type, remote_invoice, invoice_number, "
        "due_open)) WITHOUT ROWID");
    // The insert trigger is made last: while it is missing the totals are counted again, so an open
    // cut off part-way leaves no half-counted table behind.
    set.statements.push_back(std::string("DELETE FROM pos_sale_type_totals") + kTriggersMissing);
    // Run at every open: the rowid bound is NULL while the triggers are there, which ends the scan
    // before its first row (see the sale day totals).
    set.statements.push_back(std::string("INSERT INTO pos_sale_type_totals ") + kColumns + " SELECT " +
                             keyOf("s") +
                             ", COUNT(*) FROM pos_sale_entries AS s NOT INDEXED WHERE s.rowid <= (SELECT "
                             "9223372036854775807" +
                             kTriggersMissing + ") GROUP BY 1, 2, 3, 4, 5");
    set.statements.push_back(
        "CREATE TRIGGER IF NOT EXISTS trg_pos_sale_type_totals_delete AFTER DELETE ON pos_sale_entries "
        "BEGIN " +
        takeRow("OLD") + " END");
    set.statements.push_back(
        "CREATE TRIGGER IF NOT EXISTS trg_pos_sale_type_totals_update AFTER UPDATE OF store_id, "
        "remote_payload_json, remote_invoice_id, invoice_number, due_total ON pos_sale_entries WHEN "
        "OLD.store_id IS NOT NEW.store_id OR OLD.remote_payload_json IS NOT NEW.remote_payload_json OR "
        "OLD.remote_invoice_id IS NOT NEW.remote_invoice_id OR OLD.invoice_number IS NOT NEW.invoice_number "
        "OR "
        "OLD.due_total IS NOT NEW.due_total BEGIN " +
        takeRow("OLD") + " " + addRow("NEW") + " END");
    set.statements.push_back(
        "CREATE TRIGGER IF NOT EXISTS trg_pos_sale_type_totals_insert AFTER INSERT ON pos_sale_entries "
        "BEGIN " +
        addRow("NEW") + " END");
    return set;
}

}  // namespace nelvo
