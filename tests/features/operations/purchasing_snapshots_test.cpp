/*
 * Tests the local store on its own by writing API-shaped JSON and reading records back. Purchase
 * orders are replaced store by store, whereas suppliers form one list shared by all stores. The
 * fixture controls the clock and the draft ids, which makes sort order and ids predictable. Failed
 * writes are followed by a read, to show that the earlier rows are still there.
 */
#include "core/json/json_decode_error.h"
#include "features/operations/data/operations_local_data_source.h"

#include "fixed_clock.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

// Every order gets the same number, status and branch name, so tests tell them apart by id, branch
// id, supplier and date. Leaving out the last argument gives an undated order.
Json order(std::string id, std::string branch, std::string supplier, Json orderedAt = nullptr) {
    return Json{{"id", std::move(id)},
                {"store_id", "s1"},
                {"branch_id", std::move(branch)},
                {"purchase_number", "PO-1"},
                {"status", "approved"},
                {"supplier", {{"name", std::move(supplier)}}},
                {"branch", {{"name", "Main"}}},
                {"ordered_at", std::move(orderedAt)}};
}

// Keeps the order of the input, so comparing the ids also checks how the read sorted its rows.
std::vector<std::string> idsOf(const std::vector<PurchaseOrderRecord>& orders) {
    std::vector<std::string> ids;
    for (const PurchaseOrderRecord& o : orders) {
        ids.push_back(o.id);
    }
    return ids;
}

// The purchasing, supplier, transfer and draft side of the local operations store, on a real
// database file.
class PurchasingSnapshotsTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // The file needs the temporary directory, which exists only once the base SetUp has run.
        // That is why it is held in an optional and filled here.
        file.emplace(path());
        database = file->open();
        local = std::make_shared<OperationsLocalDataSource>(
            database, clock, [this] { return "draft-" + std::to_string(++ids); });
    }

    // Time stands still unless a test advances it, so drafts saved without an advance in between
    // would carry the same time.
    test::FixedClock clock;
    int ids = 0;
    // Declared before the database and the local store because members are destroyed in reverse
    // order. The store and the database handle are thus released before the file object goes away.
    std::optional<test::TestDatabaseFile> file;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<OperationsLocalDataSource> local;
};

TEST_F(PurchasingSnapshotsTest, ReadsFilterByBranchAndSearchAcrossFieldsInAnyCase) {
    runTask(local->replacePurchaseOrders(
        "s1", {order("o1", "b1", "ACME Ltd", "2025-01-02T10:00:00Z"),
               order("o2", "b2", "Zeta", "2025-01-03T10:00:00Z"), order("o3", "b1", "Acme Two")}));
    struct Case {
        std::optional<std::string> branch;
        std::string search;
        std::vector<std::string> ids;
    };
    // A blank branch and a search of spaces both mean no filter. Search text is trimmed and
    // compared without regard to case, so " acme ltd " finds o1 alone, while "acme" also finds o3.
    // Branch and search must both match: b2 has only Zeta, so "acme" finds nothing there.
    const Case cases[] = {
        {std::nullopt, "", {"o2", "o1", "o3"}},  // newest order first, undated last
        {"", "   ", {"o2", "o1", "o3"}},
        {"b1", "", {"o1", "o3"}},
        {std::nullopt, "acme", {"o1", "o3"}},
        {std::nullopt, " acme ltd ", {"o1"}},
        {std::nullopt, "ltd main", {"o1"}},  // the end of the supplier name, then the branch name
        {"b2", "acme", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(idsOf(runTask(local->readPurchaseOrders(c.branch, c.search, "s1"))), c.ids)
            << c.branch.value_or("<none>") << " / " << c.search;
    }
}

TEST_F(PurchasingSnapshotsTest, ReplaceKeepsOtherStoresAndStoresStorelessDocumentsUnderTheRefreshedStore) {
    Json elsewhere = order("x1", "b9", "Other");
    elsewhere["store_id"] = "s2";
    runTask(local->replacePurchaseOrders("s2", {elsewhere}));
    runTask(local->replacePurchaseOrders("s1", {order("o1", "b1", "Acme")}));
    Json storeless = order("o2", "b1", "Acme");
    storeless.erase("store_id");
    // This replaces the rows of s1 as a whole, so o1 disappears and o2, which names no store, is
    // filed under the store being refreshed.
    runTask(local->replacePurchaseOrders("s1", {storeless}));

    EXPECT_EQ(idsOf(runTask(local->readPurchaseOrders(std::nullopt, "", "s1"))),
              std::vector<std::string>{"o2"});
    EXPECT_EQ(idsOf(runTask(local->readPurchaseOrders(std::nullopt, "", "s2"))),
              std::vector<std::string>{"x1"});

    // A refresh that fails (one id twice) leaves the previous rows.
    EXPECT_ANY_THROW(
        runTask(local->replacePurchaseOrders("s1", {order("d", "b1", "A"), order("d", "b1", "B")})));
    // An upsert without a store lands under no store.
    Json upserted = order("o3", "b1", "Acme");
    upserted.erase("store_id");
    runTask(local->upsertPurchaseOrder(upserted));
    // Finding o2 alone proves two things: the failed replacement also undid its removal of the old
    // rows, and the order upserted without a store did not land in s1.
    EXPECT_EQ(idsOf(runTask(local->readPurchaseOrders(std::nullopt, "", "s1"))),
              std::vector<std::string>{"o2"});
    // An empty store id matches only rows without a store. It is not a wildcard, unlike an empty
    // branch.
    EXPECT_EQ(idsOf(runTask(local->readPurchaseOrders(std::nullopt, "", ""))),
              std::vector<std::string>{"o3"});
}

TEST_F(PurchasingSnapshotsTest, SuppliersAreOneListWithInactiveOnesHiddenUnlessAsked) {
    // Only Zeta is inactive. ACME has no flag and Beta has the number 0, and both count as active.
    // The input is out of alphabetical order, so the expected lists also show that reads sort by
    // name.
    runTask(local->replaceSuppliers({Json{{"id", "s1"}, {"name", "Zeta"}, {"is_active", false}},
                                     Json{{"id", "s2"}, {"name", "ACME Ltd"}, {"phone", "0999"}},
                                     Json{{"id", "s3"}, {"name", "Beta"}, {"is_active", 0}}}));
    auto names = [](const std::vector<SupplierRecord>& suppliers) {
        std::vector<std::string> out;
        for (const SupplierRecord& s : suppliers) {
            out.push_back(s.name);
        }
        return out;
    };
    EXPECT_EQ(names(runTask(local->readSuppliers(false, ""))),
              (std::vector<std::string>{"ACME Ltd", "Beta"}));
    EXPECT_EQ(names(runTask(local->readSuppliers(true, ""))),
              (std::vector<std::string>{"ACME Ltd", "Beta", "Zeta"}));
    EXPECT_EQ(names(runTask(local->readSuppliers(false, "acme"))), std::vector<std::string>{"ACME Ltd"});

    // A supplier the records cannot read never replaces a readable list.
    EXPECT_THROW(runTask(local->replaceSuppliers(
                     {Json{{"id", "s4"}, {"name", "Bad"}, {"purchase_orders_count", "5"}}})),
                 JsonDecodeError);
    // The count sent as text fails to decode, and the three earlier suppliers must still be there
    // afterwards.
    EXPECT_EQ(runTask(local->readSuppliers(true, "")).size(), 3u);
}

TEST_F(PurchasingSnapshotsTest, DraftsAreStoredListedNewestFirstByTypeAndDeleted) {
    const Json body{{"store_id", "s1"}, {"lines", Json::array({{{"store_product_id", "p1"}}})}};
    const OperationDraftRecord first = runTask(local->saveDraft("b1", body, "PE Acme", "purchase_entry"));
    // Moving the clock between saves gives each draft its own time. With equal times, newest first
    // would not say which draft comes first.
    clock.advance(std::chrono::seconds(5));
    runTask(local->saveDraft(std::nullopt, Json::object(), "Move", "transfer"));
    clock.advance(std::chrono::seconds(5));
    runTask(local->saveDraft("b2", Json::object(), "PE Beta", "purchase_entry"));

    EXPECT_EQ(first.id, "draft-1");
    EXPECT_EQ(first.status, "draft");
    const auto entries = runTask(local->readDrafts("purchase_entry"));
    ASSERT_EQ(entries.size(), 2u);
    // The third draft was saved ten seconds after the first, so it leads, and the transfer saved
    // between them is filtered out by type.
    EXPECT_EQ(entries[0].title, "PE Beta");
    EXPECT_EQ(entries[1].id, "draft-1");
    EXPECT_EQ(entries[1].payload, body);
    EXPECT_EQ(entries[1].branchId, "b1");
    EXPECT_EQ(entries[1].status, "draft");
    EXPECT_EQ(runTask(local->readDrafts(std::nullopt)).size(), 3u);

    runTask(local->deleteDraft("draft-1"));
    // Deleting an unknown id does nothing and raises nothing, so a repeated delete is harmless.
    // One entry draft remains, the one titled PE Beta.
    runTask(local->deleteDraft("not-there"));
    EXPECT_EQ(runTask(local->readDrafts("purchase_entry")).size(), 1u);
}

}  // namespace
}  // namespace nelvo
