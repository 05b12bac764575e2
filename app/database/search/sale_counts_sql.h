#pragma once

#include "database/core/table_registry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nelvo::db {

// A table of per-key counts of the sales (and, optionally, a sum), kept by triggers on every
// insert, update and delete of a sale, so a reader counts a few rows instead of every sale.
struct SaleCountsTable {
    // An expression of a sale row, given the row's name ("s", "OLD", "NEW").
    using RowExpression = std::function<std::string(const std::string& row)>;
    struct Column {
        std::string name;
        RowExpression value;
    };

    std::string setName;
    std::string table;
    // The key columns' and the sum's definitions, as they stand in the CREATE TABLE.
    std::string columnDefinitions;
    std::vector<Column> keys;
    std::optional<Column> sum;
    // The sale columns the keys and the sum are read from: only their updates move a sale's count.
    std::vector<std::string> watchedColumns;
};

// The table, emptied and counted again from the sales while its insert trigger is missing (a new
// file, or one an older build wrote), then its delete, update and insert triggers, in that order.
IndexSet saleCountsIndexSet(const SaleCountsTable& counts);

}  // namespace nelvo::db
