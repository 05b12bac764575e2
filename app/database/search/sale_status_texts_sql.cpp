#include "database/search/sale_status_texts_sql.h"

#include "database/search/sale_counts_sql.h"

#include <string>

namespace nelvo::db {
namespace {

constexpr char kStatusText[] = "lower(status || ' ' || sync_status)";

}  // namespace

std::string_view saleStatusSearchText() {
    return kStatusText;
}

IndexSet saleStatusTextsIndexSet() {
    // A sale without a store counts under none, and one without a status text under the empty
    // text, which no search holds.
    return saleCountsIndexSet(SaleCountsTable{
        .setName = "sale status texts",
        .table = "pos_sale_status_texts",
        .columnDefinitions = "store_id TEXT NOT NULL, status_text TEXT NOT NULL",
        .keys = {{"store_id", [](const std::string& row) { return "coalesce(" + row + ".store_id, '')"; }},
                 {"status_text",
                  [](const std::string& row) {
                      return "coalesce(lower(" + row + ".status || ' ' || " + row + ".sync_status), '')";
                  }}},
        .sum = std::nullopt,
        .watchedColumns = {"store_id", "status", "sync_status"},
    });
}

}  // namespace nelvo::db
