#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "features/operations/domain/branch_option.h"

namespace nelvo {

// A figure of the branch screens in short form: from a million "1.0M", from a thousand "1.0K"
// (one decimal, halves away from zero), below that no decimals; no grouping, no locale.
QString compactBranchNumber(double value);
// An on-hand total: compact above 999, else whole numbers without decimals and others with one.
QString branchOnHandText(double value);
// A branch name under a chart bar: one word keeps the untrimmed name up to 6 characters, else its
// first 5 and "…"; more words give the upper-cased first letters of the first two.
QString abbreviateBranchName(const QString& name);
// The first character of a name upper-cased, "?" for an empty name.
QString branchInitial(const QString& name);
// The accent colour of the branch at `position` in the full list (eight colours, repeating).
QColor branchPaletteColor(std::size_t position);
// The width of one bar for a number of branches: 40 up to 3, 28 up to 6, then 20.
int branchBarWidth(std::size_t branchCount);
// The spacing of a chart's grid lines for a range from 0 to `top`: 1, 2 or 5 times a power of ten,
// about a quarter of the range; at least 1 for `wholeNumbers`, so every line has a whole value.
double branchAxisStep(double top, bool wholeNumbers);

// The branches whose lower-cased name or code contains the query (lower-cased and trimmed), in
// their order; every branch for an empty query.
std::vector<BranchOption> filterBranches(const std::vector<BranchOption>& branches, const QString& query);

// A typed branch code: only letters A-Z in either case, digits, "_" and "-" are kept, then the
// whole text is upper-cased ("dt 01/x" -> "DT01X").
QString cleanBranchCode(const QString& typed);

// What the branch selector's chip names: the selected branch, or "all branches" when none is
// selected or the selected id is not listed.
struct BranchChipLabel {
    std::optional<BranchOption> branch;
    bool allBranches() const { return !branch; }
};
BranchChipLabel branchChipLabel(const std::vector<BranchOption>& branches,
                                const std::optional<std::string>& selectedId);

}  // namespace nelvo
