#pragma once

#include "features/branches/domain/branch_stat.h"
#include "features/operations/operations.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// One row of the branch summary table; a branch without figures shows a dash in each.
struct BranchSummaryRowView {
    QString id;
    QString name;
    QString initial;
    // The branch's place in the list, for its palette colour.
    std::size_t position = 0;
    bool selected = false;
    QString skus;
    QString lowStock;
    // Low-stock rows are counted: the figure shows in the danger colour.
    bool lowStockAlert = false;
    QString inventoryValue;

    bool operator==(const BranchSummaryRowView&) const = default;
};

// What the overview tab shows: the four key figures, which charts, and the summary rows.
struct BranchOverviewView {
    QString branchCount;
    QString skuCount;
    QString inventoryValue;
    QString lowStockCount;
    bool lowStockAlert = false;
    // The figures are still read: a placeholder stands where the charts go.
    bool loading = false;
    bool valueChart = false;
    bool stockChart = false;
    std::vector<BranchStat> stats;
    std::vector<BranchSummaryRowView> rows;
};

// The view of `branches` with their figures (none while they load or after a failure).
BranchOverviewView branchOverviewView(const std::vector<BranchOption>& branches,
                                      const std::optional<std::vector<BranchStat>>& stats, bool loading,
                                      const std::optional<std::string>& selectedId);

}  // namespace nelvo
