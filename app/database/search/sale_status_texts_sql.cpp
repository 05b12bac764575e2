#include "database/search/sale_status_texts_sql.h"

#include "database/search/sale_counts_sql.h"

#include <string>

namespace nelvo::db {
namespace {

// The status text of the sale row `row` names ("NEW", "OLD", "s"), or of the row in scope when
// none is named: the search tests the one the triggers count.
std::string statusTextOf(const std::string& row) {
    const std::string of = row.empty() ? "" : row + ".";
    return "lower(" + of + "status || ' ' || " + of + "sync_status)";
}

}  // namespace

std::string_view saleStatusSearchText() {
    static const std::string text = statusTextOf("");
    return text;
}

IndexSet saleStatusTextsIndexSet() {
    // A sale without a store counts under none, and one without a status text under the empty
    // text, which no search holds.
    return saleCountsIndexSet(SaleCountsTable{
        .setName = "sale status texts",
        .view = kSaleStatusTextsView,
        .kind = SaleCountsKind::statusTexts,
        .legacyTable = "pos_sale_status_texts",
        .store = {"store_id", [](const std::string& row) { return "coalesce(" + row + ".store_id, '')"; }},
        .keys = {{"status_text",
                  [](const std::string& row) { return "coalesce(" + statusTextOf(row) + ", '')"; }}},
        .sum = std::nullopt,
        .watchedColumns = {"store_id", "status", "sync_status"},
    });
}

}  // namespace nelvo::db
