#include "database/search/sale_period_sql.h"

#include "core/value/append_moved.h"
#include "database/search/sale_counts_sql.h"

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
    IndexSet totals = saleCountsIndexSet(SaleCountsTable{
        .setName = set.name,
        .view = kSaleDayTotalsView,
        .kind = SaleCountsKind::dayTotals,
        .legacyTable = "pos_sale_day_totals",
        .store = {"store_id", [](const std::string& row) { return row + ".store_id"; }},
        .keys = {{"day", dayOf}, {"sync_class", classOf}},
        .sum = SaleCountsTable::Column{"total_minor", minorOf},
        .watchedColumns = {"store_id", "sold_at", "sync_status", "grand_total"},
    });
    appendMoved(set.statements, std::move(totals.statements));
    return set;
}

}  // namespace nelvo::db
