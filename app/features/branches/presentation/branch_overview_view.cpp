/*
 * Turns branches, optional figures and the selected id into ready-made texts and flags, without
 * touching a widget. The figures are summed for the cards and tested for the charts, then matched
 * to the branches by id. A branch without figures still gets a row; figures without a listed
 * branch count in the totals and charts only.
 */
#include "features/branches/presentation/branch_overview_view.h"

#include "features/branches/domain/branch_figures.h"

#include <QChar>

#include <algorithm>
#include <cstdint>

namespace nelvo {

namespace {

const QString kDash(QChar(0x2014));

// A null stat gives dashes throughout. With a stat, a count of 0 stays 0 and a negative low count
// shows as 0, but an inventory value of 0 or less becomes a dash.
BranchSummaryRowView summaryRow(const BranchOption& branch, std::size_t position, const BranchStat* stat,
                                const std::optional<std::string>& selectedId) {
    BranchSummaryRowView row;
    row.id = QString::fromStdString(branch.id);
    row.name = QString::fromStdString(branch.name);
    row.initial = branchInitial(row.name);
    row.position = position;
    row.selected = selectedId && *selectedId == branch.id;
    row.skus = stat ? QString::number(stat->productCount) : kDash;
    row.lowStock =
        stat ? (stat->lowStockCount < 1 ? QStringLiteral("0") : QString::number(stat->lowStockCount)) : kDash;
    row.lowStockAlert = stat && stat->lowStockCount >= 1;
    row.inventoryValue = stat && stat->inventoryValue > 0 ? compactBranchNumber(stat->inventoryValue) : kDash;
    return row;
}

}  // namespace

BranchOverviewView branchOverviewView(const std::vector<BranchOption>& branches,
                                      const std::optional<std::vector<BranchStat>>& stats, bool loading,
                                      const std::optional<std::string>& selectedId) {
    BranchOverviewView view;
    // Without figures the sums stay at zero, so the counts read 0 and the value a dash.
    view.stats = stats.value_or(std::vector<BranchStat>{});
    std::int64_t products = 0;
    std::int64_t low = 0;
    double value = 0;
    for (const BranchStat& stat : view.stats) {
        products += stat.productCount;
        low += stat.lowStockCount;
        value += stat.inventoryValue;
    }
    view.branchCount = QString::number(branches.size());
    view.skuCount = QString::number(products);
    view.inventoryValue = value > 0 ? compactBranchNumber(value) : kDash;
    view.lowStockCount = QString::number(low);
    view.lowStockAlert = low > 0;
    view.loading = loading;
    if (!loading) {
        view.valueChart = std::any_of(view.stats.begin(), view.stats.end(),
                                      [](const BranchStat& s) { return s.inventoryValue > 0; });
        // Having products is not enough: the stock chart needs at least one branch with low stock.
        view.stockChart = std::any_of(view.stats.begin(), view.stats.end(),
                                      [](const BranchStat& s) { return s.lowStockCount > 0; });
    }
    for (std::size_t i = 0; i < branches.size(); ++i) {
        // The first match wins if an id occurs twice. The pointer into view.stats is used only
        // during the call, before the view is returned.
        const auto stat = std::find_if(view.stats.begin(), view.stats.end(),
                                       [&](const BranchStat& s) { return s.branch.id == branches[i].id; });
        view.rows.push_back(
            summaryRow(branches[i], i, stat == view.stats.end() ? nullptr : &*stat, selectedId));
    }
    return view;
}

}  // namespace nelvo
