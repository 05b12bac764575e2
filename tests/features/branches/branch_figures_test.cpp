/*
 * Checks the plain functions behind the branch screens: number and name shortening, chart axis
 * steps, search, code cleaning, the save body and the per-branch statistics. Most tests run a
 * table of inputs and expected outputs, with the rows chosen at the limits where a rule changes.
 * No controller or service is involved.
 */
#include "features/branches/domain/branch_figures.h"
#include "features/branches/domain/branch_stat.h"
#include "features/branches/presentation/branch_editor_sheet.h"
#include "features/branches/presentation/branch_overview_tab.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(BranchFiguresTest, CompactNumbersAndOnHandTotals) {
    // The unit is chosen before rounding: 999999 is below a million, so it is divided by 1000 and
    // 999.999 rounds to "1000.0K" instead of moving on to "1.0M". Values under 1000 get no suffix.
    const std::pair<double, const char*> compact[] = {
        {999, "999"},      {1000, "1.0K"},    {1250, "1.3K"}, {999999, "1000.0K"},
        {1000000, "1.0M"}, {2300000, "2.3M"}, {0, "0"}};
    for (const auto& [value, text] : compact) {
        EXPECT_EQ(compactBranchNumber(value), QString::fromLatin1(text)) << value;
    }
    // On-hand amounts can be fractions, so 12.5 keeps its decimal while 12 shows none.
    const std::pair<double, const char*> onHand[] = {
        {12, "12"}, {12.5, "12.5"}, {1500, "1.5K"}, {2300000, "2.3M"}};
    for (const auto& [value, text] : onHand) {
        EXPECT_EQ(branchOnHandText(value), QString::fromLatin1(text)) << value;
    }
}

TEST(BranchFiguresTest, AxisAbbreviationsInitialsAndPalette) {
    // One long word is cut to five letters and an ellipsis; several words give the capitals of the
    // first two, so "North Side Depot" is "NS". Outer blanks don't make " Hub " count as several
    // words, and it comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Main", "Main"},   {"Warehouse", "Wareh\u2026"}, {"North Side Depot", "NS"},
        {" Hub ", " Hub "}, {"city centre", "CC"},        {"", ""}};
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(abbreviateBranchName(QString::fromUtf8(name)), QString::fromUtf8(shown)) << name;
    }
    EXPECT_EQ(branchInitial(QString()), QStringLiteral("?"));
    EXPECT_EQ(branchInitial(QStringLiteral("warehouse")), QStringLiteral("W"));
    EXPECT_EQ(branchPaletteColor(8), branchPaletteColor(0))
        << "the ninth branch takes the first colour again";
    // Bars get narrower as branches are added, with the first step down between three and four.
    EXPECT_EQ(branchBarWidth(3), 40);
    EXPECT_EQ(branchBarWidth(4), 28);
    EXPECT_EQ(branchBarWidth(9), 20);
}

TEST(BranchFiguresTest, GridLinesFallOnRoundValues) {
    // A step of 5 under a top of 12.5 puts lines at 5 and 10. Counts set whole, so a top of 0.5
    // still steps by 1 and not by a fraction. A top of 0 also gives 1, which keeps the step usable
    // as a divisor.
    const struct {
        double top;
        bool whole;
        double step;
    } cases[] = {
        {3.75, true, 1},      {0.5, true, 1},   {12.5, true, 5},
        {15625, false, 5000}, {125, false, 50}, {0, false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(branchAxisStep(c.top, c.whole), c.step) << c.top;
    }
}

TEST(BranchFiguresTest, SearchCodesAndTheChipLabel) {
    const std::vector<BranchOption> branches{{"b1", "Downtown", "DT01"}, {"b2", "Westside", std::nullopt}};
    EXPECT_EQ(filterBranches(branches, QStringLiteral("  ")).size(), 2u) << "blanks count as no query";
    // "Downtown" doesn't contain "dt", so this hit comes from the code DT01, with case ignored.
    // Westside has no code and must simply not match.
    ASSERT_EQ(filterBranches(branches, QStringLiteral("dt")).size(), 1u);
    EXPECT_EQ(filterBranches(branches, QStringLiteral("WEST")).front().id, "b2");

    EXPECT_EQ(cleanBranchCode(QStringLiteral("dt 01/x")), QStringLiteral("DT01X"));
    // Underscore and hyphen are kept, while the accented letter is dropped rather than turned into
    // a plain one.
    EXPECT_EQ(cleanBranchCode(QStringLiteral("ws_a-1é")), QStringLiteral("WS_A-1"));

    EXPECT_EQ(branchChipLabel(branches, std::string("b2")).branch->name, "Westside");
    EXPECT_TRUE(branchChipLabel(branches, std::string("gone")).allBranches())
        << "an unknown id reads all branches";
    EXPECT_TRUE(branchChipLabel(branches, std::nullopt).allBranches());
}

TEST(BranchFiguresTest, SaveBodyLeavesAnEmptiedCodeOut) {
    // A code of blanks leaves the key out entirely; it is not sent as null or as empty text.
    EXPECT_EQ(branchSaveBody("MAIN", QStringLiteral("  Westside "), QStringLiteral("  ")),
              (Json{{"store_id", "MAIN"}, {"name", "Westside"}}));
    EXPECT_EQ(branchSaveBody("MAIN", QStringLiteral("Westside"), QStringLiteral("WS")),
              (Json{{"store_id", "MAIN"}, {"name", "Westside"}, {"code", "WS"}}));
}

TEST(BranchStatsTest, OneStatisticPerBranchInListOrderAndAHealthyBarNeverBelowZero) {
    const std::vector<BranchOption> branches{{"b2", "Alpha", std::nullopt}, {"b1", "Beta", std::nullopt}};
    // The totals lack b2 and hold an id that isn't in the branch list. The list decides both order
    // and length, so "other" is ignored and b2 gets zeros.
    const std::vector<BranchStockTotals> totals{{"b1", 10.0, 5.0, 3, 2}, {"other", 1, 1, 1, 1}};
    const std::vector<BranchStat> stats = branchStatsFor(branches, totals);
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].branch.id, "b2");
    EXPECT_EQ(stats[0].productCount, 0) << "a branch without rows has all figures 0";
    EXPECT_EQ(stats[1].lowStockCount, 3);
    // 2 products less 3 low rows would be -1, which is held at 0.
    EXPECT_DOUBLE_EQ(branchHealthyCount(stats[1]), 0.0) << "more low rows than products";
    EXPECT_TRUE(branchStatsFor({}, totals).empty());
}

}  // namespace
}  // namespace nelvo
