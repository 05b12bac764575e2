#pragma once

#include "database/core/table_registry.h"

#include <cstdint>
#include <string_view>

namespace nelvo::db {

// The searchable text of a local sale (sale and invoice numbers, local ones too, and the customer
// name, joined with single blanks), lower-cased by SQLite: ASCII letters only, so a needle is
// lowered the same way. The sale period index holds it, so a search is read from the index.
std::string_view salePeriodSearchText();

// The sync classes of the day totals: synced, waiting to sync, and every other status.
inline constexpr int kSaleDayClassOther = 0;
inline constexpr int kSaleDayClassSynced = 1;
inline constexpr int kSaleDayClassPending = 2;
inline constexpr std::int64_t kSecondsPerSaleDay = 86'400;

// The view of the day totals among the sale counts.
inline constexpr char kSaleDayTotalsView[] = "pos_sale_counts_by_day";

// The sale period index, and the day totals of `kSaleDayTotalsView` (store, day since the epoch
// in whole UTC days, sync class: count and sum of grand totals in minor units) kept by triggers on
// every insert, update and delete of a sale, so a period's unsearched counts read a few rows per
// day instead of every sale. A file without the triggers (new, or one an older build wrote) has
// its totals rebuilt from the sales before they are made.
IndexSet salePeriodIndexSet();

}  // namespace nelvo::db
