#pragma once

#include "core/state/state.h"
#include "features/branches/data/branch_stock_totals_source.h"
#include "features/branches/domain/branch_stat.h"

#include <memory>
#include <vector>

namespace nelvo {

extern const Provider<std::shared_ptr<BranchStockTotalsSource>> branchStockTotalsSourceProvider;

// One statistic per branch of the active store, in the branch list's order: recomputed when the
// branch list changes and after every change of the stock rows. A failed branch list fails it;
// the stock rows never do (a failed reading counts as no rows).
extern const StreamProvider<std::vector<BranchStat>> branchStatsProvider;

}  // namespace nelvo
