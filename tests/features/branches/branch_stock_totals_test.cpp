/*
 * Seeds stock rows into a temporary database and checks the per-branch totals that SQL makes of
 * them. Rows go in through OperationsLocalDataSource and come back through
 * BranchStockTotalsSource, and both share one AppDatabase, so a reading sees what was just
 * written. One test checks the figures, one the plan SQLite picks for the query, and one that a
 * watch delivers again after a write.
 */
#include "features/branches/data/branch_stock_totals_source.h"

#include "database/core/app_database.h"
#include "features/operations/data/operations_local_data_source.h"

#include "eventually.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

// The value is Json rather than a double so that a row can carry a number, numeric text, null or
// plain text.
Json stockRow(const std::string& id, const std::string& branch, const std::string& product,
              const std::string& status, double onHand, Json value) {
    return Json{{"id", id},
                {"store_id", "MAIN"},
                {"branch_id", branch},
                {"store_product_id", product},
                {"on_hand_quantity", onHand},
                {"status", status},
                {"inventory_value", std::move(value)},
                {"product", {{"id", product}, {"name", "Product " + product}}}};
}

class BranchStockTotalsTest : public test::TempDirTest {
protected:
    // The base class goes first because path() comes from it, and the file must be opened before
    // the two sources can share its database.
    void SetUp() override {
        TempDirTest::SetUp();
        file.emplace(path());
        db = file->open();
        local = std::make_shared<OperationsLocalDataSource>(db);
        source = std::make_shared<BranchStockTotalsSource>(db);
    }
    std::vector<BranchStockTotals> totals(const std::string& store) {
        return runTask(
            db->read([store](SqlConnection& c) { return BranchStockTotalsSource::readTotals(c, store); }));
    }

    std::optional<test::TestDatabaseFile> file;
    std::shared_ptr<AppDatabase> db;
    std::shared_ptr<OperationsLocalDataSource> local;
    std::shared_ptr<BranchStockTotalsSource> source;
};

TEST_F(BranchStockTotalsTest, SumsEachBranchInTheDatabase) {
    // Branch b1 by hand: the value is 100.5 + 20 + 0 + 0 = 120.5 and the quantity 4 + 1 + 0.5 + 0
    // = 5.5. Its low, critical and out_of_stock rows each count as low stock.
    runTask(local->replaceInventoryStocks(
        {"MAIN", std::nullopt},
        {stockRow("s1", "b1", "p1", "healthy", 4, 100.5), stockRow("s2", "b1", "p1", "low", 1, "20"),
         stockRow("s3", "b1", "p2", "critical", 0.5, nullptr),
         stockRow("s4", "b1", "p3", "out_of_stock", 0, "x"), stockRow("s5", "b2", "p1", "healthy", 10, 7)}));
    std::vector<BranchStockTotals> found = totals("MAIN");
    // Sorted here so that the indexes below hold whatever order the query returns.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.branchId < b.branchId; });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].branchId, "b1");
    EXPECT_DOUBLE_EQ(found[0].inventoryValue, 120.5) << "numeric text counts, other values are 0";
    EXPECT_DOUBLE_EQ(found[0].onHandQuantity, 5.5);
    EXPECT_EQ(found[0].lowStockCount, 3);
    EXPECT_EQ(found[0].productCount, 3) << "two rows of one product count once";
    EXPECT_EQ(found[1].productCount, 1);
    EXPECT_TRUE(totals("OTHER").empty());
}

// The figures are read from their index alone and in its order: no stored stock object, no sort
// and no temporary tree of every row.
TEST_F(BranchStockTotalsTest, TheReadingTakesTheBranchTotalsIndexAlone) {
    const std::string plan = runTask(db->read([](SqlConnection& c) {
        SqlStatement statement =
            c.prepare(std::string("EXPLAIN QUERY PLAN ") + BranchStockTotalsSource::totalsQuery());
        statement.bind(1, std::string("MAIN"));
        std::string steps;
        while (statement.step()) {
            // Column 3 of EXPLAIN QUERY PLAN, counted from 0, is the text that describes the step.
            steps += statement.columnText(3) + "\n";
        }
        return steps;
    }));
    EXPECT_NE(plan.find("COVERING INDEX idx_inventory_snapshot_branch_totals"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

TEST_F(BranchStockTotalsTest, TheWatchReadsAgainAfterTheStockChanges) {
    std::vector<std::vector<BranchStockTotals>> seen;
    // The callback writes into seen, which is declared before the watch and therefore outlives it.
    auto watch = source->watchTotals("MAIN", [&seen](const auto& totals) { seen.push_back(totals); }, {});
    // The first, empty reading has to arrive before the write, so that the second one can only
    // come from the change.
    ASSERT_EVENTUALLY(seen.size() == 1u);
    EXPECT_TRUE(seen[0].empty());
    runTask(local->replaceInventoryStocks({"MAIN", std::nullopt}, {stockRow("s1", "b1", "p1", "low", 2, 9)}));
    ASSERT_EVENTUALLY(seen.size() == 2u);
    ASSERT_EQ(seen[1].size(), 1u);
    EXPECT_EQ(seen[1][0].lowStockCount, 1);
}

}  // namespace
}  // namespace nelvo
