#pragma once

#include "database/core/table_registry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nelvo::db {

// The one table every kind of per-key sale count lives in, a kind's rows apart by `kind`: a sale
// adds to a row of each kind, and rows of one b-tree mostly share a page where three tables took a
// page each on every sale written.
inline constexpr char kSaleCountsTable[] = "pos_sale_counts";

// The kinds of `pos_sale_counts`. Under a store the rows go by kind, then by key: the day totals
// come first and today's last among them, right before the store's few status and type rows, so
// the three rows a new sale counts in are neighbours.
enum class SaleCountsKind : int { dayTotals = 1, statusTexts = 2, typeTotals = 3 };

// Per-key counts of the sales (and, optionally, a sum), kept by triggers on every insert, update
// and delete of a sale, so a reader counts a few rows instead of every sale. Readers read the view
// `view`, whose columns are the keys' and the sum's names with `sale_count`.
struct SaleCountsTable {
    // An expression of a sale row, given the row's name ("s", "OLD", "NEW").
    using RowExpression = std::function<std::string(const std::string& row)>;
    struct Column {
        std::string name;
        RowExpression value;
    };
    // As many keys as `pos_sale_counts` holds after the store.
    static constexpr std::size_t kMaxKeys = 4;

    std::string setName;
    std::string view;
    SaleCountsKind kind = SaleCountsKind::dayTotals;
    // The table an older build kept these counts in, with its triggers: dropped.
    std::string legacyTable;
    // The store's key (never null), then at most kMaxKeys more (never null either).
    Column store;
    std::vector<Column> keys;
    std::optional<Column> sum;
    // The sale columns the keys and the sum are read from: only their updates move a sale's count.
    std::vector<std::string> watchedColumns;
};

// The shared table and the kind's view; the kind's rows, emptied and counted again from the sales
// while its insert trigger is missing (a new file, or one an older build wrote), then its delete,
// update and insert triggers, in that order.
IndexSet saleCountsIndexSet(const SaleCountsTable& counts);

}  // namespace nelvo::db
