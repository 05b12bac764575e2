#pragma once

#include "features/operations/domain/branch_option.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nelvo {

// The stock figures of one branch as the database sums them: value and on-hand totals, the rows
// whose status is low, critical or out of stock, and the distinct products.
struct BranchStockTotals {
    std::string branchId;
    double inventoryValue = 0;
    double onHandQuantity = 0;
    std::int64_t lowStockCount = 0;
    std::int64_t productCount = 0;
    bool operator==(const BranchStockTotals&) const = default;
};

// One branch with its figures; a branch without stock rows has all of them 0.
struct BranchStat {
    BranchOption branch;
    double inventoryValue = 0;
    double onHandQuantity = 0;
    std::int64_t lowStockCount = 0;
    std::int64_t productCount = 0;
    bool operator==(const BranchStat&) const = default;
};

// One statistic per branch, in the branches' order.
std::vector<BranchStat> branchStatsFor(const std::vector<BranchOption>& branches,
                                       const std::vector<BranchStockTotals>& totals);

}  // namespace nelvo
