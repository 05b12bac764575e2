#pragma once

#include "database/core/table_registry.h"

#include <vector>

namespace nelvo {

// The database core's own part of the schema: the version, the upgrade steps of older files and
// the index sets ensured on every open. The steps name tables and columns; the statements come
// from the table families through the registry.
namespace app_schema {

inline constexpr int kVersion = 19;

// A stock row that wants reordering. The low-stock index is partial on exactly this text, and
// SQLite takes a partial index only for a query that repeats its condition word for word.
inline constexpr char kInventoryWantsReorder[] =
    "(status IN ('low', 'critical', 'out_of_stock') OR (reorder_level > 0 AND available_quantity <= "
    "reorder_level))";

// In ascending threshold; a step runs when the stored version is below its threshold.
const std::vector<UpgradeStep>& upgradeSteps();

// In the order they run after every upgrade and before every open: barcode indexes, document
// indexes, sync outbox indexes.
const std::vector<IndexSet>& indexSets();

}  // namespace app_schema

}  // namespace nelvo
