/*
 * Joins stock totals to a branch list by id, giving one entry per listed branch; totals of
 * unlisted branches are dropped.
 */
#include "features/branches/domain/branch_stat.h"

#include <unordered_map>

namespace nelvo {

std::vector<BranchStat> branchStatsFor(const std::vector<BranchOption>& branches,
                                       const std::vector<BranchStockTotals>& totals) {
    // Holds pointers into totals, which outlives the map. If a branch id occurs twice, emplace
    // keeps the first row.
    std::unordered_map<std::string, const BranchStockTotals*> byBranch;
    for (const BranchStockTotals& total : totals) {
        byBranch.emplace(total.branchId, &total);
    }
    std::vector<BranchStat> stats;
    stats.reserve(branches.size());
    for (const BranchOption& branch : branches) {
        BranchStat stat{branch};
        if (const auto found = byBranch.find(branch.id); found != byBranch.end()) {
            stat.inventoryValue = found->second->inventoryValue;
            stat.onHandQuantity = found->second->onHandQuantity;
            stat.lowStockCount = found->second->lowStockCount;
            stat.productCount = found->second->productCount;
        }
        stats.push_back(std::move(stat));
    }
    return stats;
}

}  // namespace nelvo
