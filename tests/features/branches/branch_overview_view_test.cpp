/*
 * Checks how the overview's ready-to-show texts and flags are built from the branch list, the
 * optional figures, the loading flag and the selected id. Totals are summed over the figures,
 * while rows follow the branch list, so a branch without figures still gets a row. The second test
 * covers figures that are absent altogether and figures being read again.
 */
#include "features/branches/presentation/branch_overview_view.h"
#include "features/branches/domain/branch_figures.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

const QString kDash(QChar(0x2014));

// Leaves the branch code unset.
BranchOption branch(const char* id, const char* name) {
    BranchOption option;
    option.id = id;
    option.name = name;
    return option;
}

// The low count comes before the product count, and both have the same type, so swapped arguments
// would still compile.
BranchStat stat(const BranchOption& of, double value, std::int64_t low, std::int64_t products) {
    return BranchStat{.branch = of, .inventoryValue = value, .lowStockCount = low, .productCount = products};
}

TEST(BranchOverviewViewTest, TotalsAndRowsComeFromTheFiguresAndADashStandsForNone) {
    const std::vector<BranchOption> branches = {branch("b1", "Main"), branch("b2", "Depot"),
                                                branch("b3", "Kiosk")};
    // The kiosk has no figures yet; the depot has stock but none of it low.
    const std::vector<BranchStat> stats = {stat(branches[0], 1250000, 2, 40), stat(branches[1], 0, 0, 5)};
    // The depot is selected, so exactly one row below expects the selected flag.
    const BranchOverviewView view = branchOverviewView(branches, stats, false, std::string("b2"));

    // Counts the branch list, not the two sets of figures.
    EXPECT_EQ(view.branchCount, QStringLiteral("3"));
    // 40 + 5; the kiosk adds nothing.
    EXPECT_EQ(view.skuCount, QStringLiteral("45"));
    EXPECT_EQ(view.inventoryValue, compactBranchNumber(1250000));
    EXPECT_EQ(view.lowStockCount, QStringLiteral("2"));
    EXPECT_TRUE(view.lowStockAlert);
    EXPECT_TRUE(view.valueChart);
    EXPECT_TRUE(view.stockChart);
    // The loop below indexes three rows, so a wrong size has to end the test here.
    ASSERT_EQ(view.rows.size(), 3u);

    // A null skus means a dash is expected. The depot shows the difference between the columns: a
    // low count of 0 reads "0", but an inventory value of 0 reads as a dash.
    const struct {
        const char* skus;
        QString low;
        bool alert;
        QString value;
        bool selected;
    } rows[] = {{"40", QStringLiteral("2"), true, compactBranchNumber(1250000), false},
                {"5", QStringLiteral("0"), false, kDash, true},
                {nullptr, kDash, false, kDash, false}};
    for (std::size_t i = 0; i < 3; ++i) {
        const BranchSummaryRowView& row = view.rows[i];
        EXPECT_EQ(row.id, QString::fromStdString(branches[i].id));
        EXPECT_EQ(row.initial, branchInitial(QString::fromStdString(branches[i].name)));
        EXPECT_EQ(row.position, i);
        EXPECT_EQ(row.skus, rows[i].skus ? QString::fromLatin1(rows[i].skus) : kDash) << i;
        EXPECT_EQ(row.lowStock, rows[i].low) << i;
        EXPECT_EQ(row.lowStockAlert, rows[i].alert) << i;
        EXPECT_EQ(row.inventoryValue, rows[i].value) << i;
        EXPECT_EQ(row.selected, rows[i].selected) << i;
    }
}

TEST(BranchOverviewViewTest, NoFiguresShowsZerosAndNoChartsAndLoadingShowsNoChartsEither) {
    const std::vector<BranchOption> branches = {branch("b1", "Main")};
    // The figures are absent rather than an empty list, and loading is off: the SKU total falls
    // back to "0", while the value total and the row show dashes.
    const BranchOverviewView failed = branchOverviewView(branches, std::nullopt, false, std::nullopt);
    EXPECT_EQ(failed.skuCount, QStringLiteral("0"));
    EXPECT_EQ(failed.inventoryValue, kDash);
    EXPECT_FALSE(failed.lowStockAlert);
    EXPECT_FALSE(failed.valueChart || failed.stockChart || failed.loading);
    EXPECT_EQ(failed.rows.at(0).skus, kDash);

    // One low item and a value of 900 are real figures, so it is the loading flag that keeps the
    // charts hidden below.
    const std::vector<BranchStat> stats = {stat(branches[0], 900, 1, 3)};
    const BranchOverviewView loading = branchOverviewView(branches, stats, true, std::nullopt);
    EXPECT_TRUE(loading.loading);
    EXPECT_FALSE(loading.valueChart || loading.stockChart) << "the placeholder stands where the charts go";
    EXPECT_EQ(loading.skuCount, QStringLiteral("3")) << "the last figures stay while they are read again";
}

}  // namespace
}  // namespace nelvo
