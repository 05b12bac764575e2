#include "features/documents/data/datasources/sale_type_totals_sql.h"

#include "database/search/sale_counts_sql.h"

#include <string>

namespace nelvo {

IndexSet saleTypeTotalsIndexSet() {
    using Row = const std::string&;
    // A sale without a store counts under none; none and an empty payload type decide a type alike.
    return db::saleCountsIndexSet(db::SaleCountsTable{
        .setName = "sale type totals",
        .view = kSaleTypeTotalsTable,
        .kind = db::SaleCountsKind::typeTotals,
        .legacyTable = "pos_sale_type_totals",
        .store = {"store_id", [](Row row) { return "coalesce(" + row + ".store_id, '')"; }},
        .keys = {{"payload_type",
                  [](Row row) {
                      return "coalesce(CASE WHEN json_valid(" + row +
                             ".remote_payload_json) THEN json_extract(" + row +
                             ".remote_payload_json, '$.document_type') END, '')";
                  }},
                 {"remote_invoice", [](Row row) { return row + ".remote_invoice_id IS NOT NULL"; }},
                 {"invoice_number", [](Row row) { return row + ".invoice_number IS NOT NULL"; }},
                 {"due_open",
                  [](Row row) {
                      return "coalesce(CAST(ROUND(" + row + ".due_total * 100) AS INTEGER) >= 1, 0)";
                  }}},
        .sum = std::nullopt,
        .watchedColumns = {"store_id", "remote_payload_json", "remote_invoice_id", "invoice_number",
                           "due_total"},
    });
}

}  // namespace nelvo
