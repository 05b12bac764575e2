#include "features/operations/data/inventory_stock_list.h"
#include "features/operations/data/operations_local_data_source.h"

#include "eventually.h"
#include "inventory_rows_fixture.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace nelvo {
namespace {

using test::runTask;

constexpr char kStore[] = "s-1";

Json stock(const std::string& id, const std::string& name, const std::string& branch,
           const std::string& status, double available, const std::string& store = kStore) {
    return Json{{"id", id},
                {"store_id", store},
                {"branch_id", branch},
                {"store_product_id", "p-" + name},
                {"status", status},
                {"product", {{"name", name}, {"sku", "SKU-" + name}}},
                {"branch", {{"name", "Branch " + branch}}},
                {"available_quantity", available},
                {"on_hand_quantity", available},
                {"reorder_level", 4},
                {"minimum_level", 2}};
}

struct WatchCase {
    const char* label;
    std::optional<std::string> branch;
    InventoryStockFilter filter;
};

const std::vector<WatchCase>& watchCases() {
    static const std::vector<WatchCase> cases{
        {"every branch", std::nullopt, {}},
        {"one branch", std::string("b1"), {}},
        {"low only", std::nullopt, {true, false, ""}},
        {"searched in a branch", std::string("b2"), {false, false, "  TEA "}},
    };
    return cases;
}

class InventoryStockWatchTest : public test::InventoryRowsTest {
protected:
    // The list as a fresh read of the whole scope gives it.
    std::vector<InventoryStockRecord> readWhole(const WatchCase& c) {
        return runTask(database->read([&](SqlConnection& connection) {
                   return InventoryStockList::readFirst(connection, c.branch, kStore, c.filter,
                                                        std::numeric_limits<std::size_t>::max());
               }))
            .items();
    }
};

// A watch that lives through many single-row writes patches its list from the rows each write
// changed; it must hand out, after every write, exactly what a read of the whole scope gives:
// same records, same order (ties of status and name included), same filter.
TEST_F(InventoryStockWatchTest, APatchedListIsAlwaysTheListReadWhole) {
    const char* names[] = {"Tea", "tea bag", "Milk", "Bread", "Tea"};
    const char* statuses[] = {"healthy", "low", "critical", "out_of_stock"};
    const char* branches[] = {"b1", "b2", "b3"};
    std::mt19937 random(69);
    const auto pick = [&](auto& list) { return std::string(list[random() % std::size(list)]); };
    std::vector<Json> seeded;
    for (int i = 0; i < 60; ++i) {
        seeded.push_back(stock("r" + std::to_string(i), pick(names), pick(branches), pick(statuses),
                               double(random() % 9)));
    }
    runTask(local->replaceInventoryStocks({kStore, std::nullopt}, seeded));

    std::vector<std::vector<InventoryStockRecord>> latest(watchCases().size());
    std::vector<std::unique_ptr<OperationsLocalDataSource::Watch>> watches;
    for (std::size_t i = 0; i < watchCases().size(); ++i) {
        const WatchCase& c = watchCases()[i];
        watches.push_back(local->watchInventoryStocks(
            c.branch, kStore, c.filter, [&latest, i](const OperationsLocalDataSource::Records& records) {
                latest[i] = records.items();
            }));
    }
    for (int step = 0; step < 80; ++step) {
        const int kind = int(random() % 6);
        const std::string id = "r" + std::to_string(random() % 70);  // some ids are new rows
        if (kind <= 2) {
            // Another status, name or branch moves the row within the list, or out of it.
            runTask(local->upsertInventoryStock(
                stock(id, pick(names), pick(branches), pick(statuses), double(random() % 9))));
        } else if (kind == 3) {
            // The same row written again as it was, or a row of another store.
            runTask(local->upsertInventoryStock(stock(id, "Tea", "b1", "low", 3, "s-2")));
        } else if (kind == 4) {
            Json sale{{"store_id", kStore},
                      {"branch_id", pick(branches)},
                      {"adjustment_type", "decrease"},
                      {"lines",
                       Json::array({Json{{"store_product_id", "p-" + pick(names)}, {"base_quantity", 2}}})}};
            runTask(local->applyInventoryAdjustment(std::move(sale)));
        } else {
            // A refresh of one branch: its rows give way, the others stay.
            const std::string branch = pick(branches);
            std::vector<Json> rows;
            for (int n = 0; n < 4; ++n) {
                rows.push_back(stock(branch + "-" + std::to_string(step) + "-" + std::to_string(n),
                                     pick(names), branch, pick(statuses), double(n)));
            }
            runTask(local->replaceInventoryStocks({kStore, branch}, rows));
        }
        for (std::size_t i = 0; i < watchCases().size(); ++i) {
            SCOPED_TRACE(std::string(watchCases()[i].label) + ", step " + std::to_string(step));
            const std::vector<InventoryStockRecord> expected = readWhole(watchCases()[i]);
            ASSERT_EVENTUALLY(latest[i] == expected);
        }
    }
}

// The head watch serves what the list shows first; it must be the head of the whole list for the
// same branch and filter, ties of status and name in the same order.
TEST_F(InventoryStockWatchTest, TheFirstPageIsTheHeadOfTheWholeList) {
    std::vector<Json> rows;
    for (int i = 0; i < 30; ++i) {
        // Few distinct names and statuses: most rows tie with others.
        rows.push_back(stock("r" + std::to_string(29 - i), i % 3 ? "Tea" : "Milk", i % 2 ? "b1" : "b2",
                             i % 4 ? "low" : "healthy", double(i % 5)));
    }
    runTask(local->replaceInventoryStocks({kStore, std::nullopt}, rows));
    for (const WatchCase& c : watchCases()) {
        std::vector<InventoryStockRecord> whole;
        bool wholeIn = false;
        auto watch = local->watchInventoryStocks(c.branch, kStore, c.filter,
                                                 [&](const OperationsLocalDataSource::Records& records) {
                                                     whole = records.items();
                                                     wholeIn = true;
                                                 });
        ASSERT_EVENTUALLY(wholeIn);
        for (const std::size_t limit : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(100)}) {
            SCOPED_TRACE(std::string(c.label) + ", first " + std::to_string(limit));
            std::optional<std::vector<InventoryStockRecord>> first;
            InventoryStockHeadWatch head(
                database, c.branch, kStore, c.filter, limit,
                [&](const OperationsLocalDataSource::Records& records) { first = records.items(); });
            ASSERT_EVENTUALLY(first.has_value());
            const std::size_t n = std::min(limit, whole.size());
            EXPECT_EQ(*first, std::vector<InventoryStockRecord>(whole.begin(), whole.begin() + long(n)));
        }
    }
}

// The head follows a write that moves a row into it.
TEST_F(InventoryStockWatchTest, TheFirstPageFollowsAWriteIntoIt) {
    runTask(local->replaceInventoryStocks({kStore, std::nullopt}, {stock("a", "Milk", "b1", "healthy", 9),
                                                                   stock("b", "Tea", "b1", "healthy", 9)}));
    std::vector<std::vector<InventoryStockRecord>> pages;
    InventoryStockHeadWatch head(
        database, std::string("b1"), kStore, {}, 1,
        [&](const OperationsLocalDataSource::Records& records) { pages.push_back(records.items()); });
    ASSERT_EVENTUALLY(pages.size() == 1);
    ASSERT_EQ(pages[0].size(), 1u);
    EXPECT_EQ(pages[0][0].id, "a");
    // "critical" sorts before "healthy".
    runTask(local->upsertInventoryStock(stock("b", "Tea", "b1", "critical", 1)));
    ASSERT_EVENTUALLY(pages.size() == 2);
    ASSERT_EQ(pages[1].size(), 1u);
    EXPECT_EQ(pages[1][0].id, "b");
}

// A full refresh of the only stored scope empties the table at once; one of a store among others
// removes only its own rows. Either way the refreshed rows are all that the store shows.
TEST_F(InventoryStockWatchTest, AFullRefreshReplacesItsScopeWhetherOrNotOtherRowsAreStored) {
    runTask(local->replaceInventoryStocks(
        {kStore, std::nullopt}, {stock("a", "Milk", "b1", "healthy", 9), stock("b", "Tea", "b2", "low", 3)}));
    runTask(local->replaceInventoryStocks({kStore, std::nullopt}, {stock("b", "Tea", "b1", "healthy", 7)}));
    EXPECT_EQ(rows().size(), 1u);
    runTask(local->upsertInventoryStock(stock("x", "Milk", "b1", "healthy", 1, "s-2")));
    runTask(local->replaceInventoryStocks({kStore, std::string("b1")}, {stock("c", "Bread", "b1", "low", 2),
                                                                        stock("x", "Milk", "b1", "low", 1)}));
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_TRUE(stored.contains("c"));
    EXPECT_EQ(stored.at("x").storeId, kStore) << "a row the service moved into the scope is replaced";
}

}  // namespace
}  // namespace nelvo
