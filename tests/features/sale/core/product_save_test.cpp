/*
 * Covers saving and deleting products and saving customers, from the request to the service
 * through to the rows left on the device. A product update goes out as a PUT; when that is
 * answered 404, the repository searches the service's list for the same product under another id,
 * and then updates that one, creates a new one, or passes the 404 on. The saved product is the
 * service's answer overlaid with the sent payload, and is what the local row, its barcodes and its
 * stock rows are written from. Tests needing other collaborators build a second repository over
 * the same local store.
 */
#include "features/operations/data/operations_local_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"

#include "local_stores.h"
#include "pos_sync_fixture.h"

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;
using test::serviceProduct;

// The helpers write and read the device's side directly, without the repository, so a test can set
// up a row the service does not know and see afterwards exactly what a save left behind.
class ProductSaveTest : public test::LivePosSyncTest {
protected:
    // A product this device stored under `id`, with a barcode in the index.
    void storeLocal(const std::string& id, const std::string& sku, const std::string& barcode) {
        PosProduct p;
        p.id = id;
        p.storeId = "MAIN";
        p.name = "Tea";
        p.sku = sku;
        // One barcode makes one index row, the count barcodeRowsOf gives until the product is
        // removed.
        p.primaryBarcode = barcode;
        runTask(local->upsertProduct(p));
    }

    // Counts index rows by product id, because a row left after its product is gone would let a
    // scan lead to a product that no longer exists.
    std::size_t barcodeRowsOf(const std::string& productId) {
        return runTask(db->read([&](SqlConnection& c) {
                   return tables.posBarcodeIndexEntries().select(
                       c, db::eq(&db::PosBarcodeIndexEntry::productId, productId));
               }))
            .size();
    }

    std::optional<PosProduct> stored(const std::string& id) { return runTask(local->readProduct(id)); }
};

// The service forgot the local id (the product was re-created there): the edit must land on the one
// product the service holds now, or become a new one, and never leave the stale row behind.
TEST_F(ProductSaveTest, AnUpdateAnswered404FindsTheProductTheServiceHoldsNow) {
    struct Case {
        const char* name;
        std::vector<Json> remote;
        Json payload;
        // None: sent as a new product.
        std::optional<std::string> expectedPut;
    };
    // No barcode is sent. In the case decided by barcode, the "6001" comes from the row stored on
    // this device.
    const Json base{{"store_id", "MAIN"}, {"name", "Tea"}, {"sku", "TEA-1"}, {"source_type", "store_native"}};
    Json withCategory = base;
    // With the SKU sent as null, the cases using this payload are decided by name, brand and
    // category.
    withCategory["sku"] = nullptr;
    withCategory["brand_name"] = "Leaf";
    withCategory["category_id"] = "drinks";
    // An identity counts only when it names exactly one product of the same source type. Two
    // products with the SKU alone give no match, but when one of them also has the barcode, that
    // one is taken. Comparison ignores case and spaces: " tea-1 " matches "TEA-1", and "600 1"
    // matches "6001".
    const std::vector<Case> cases{
        {"one other product with the SKU",
         {serviceProduct("p-new", {{"sku", " tea-1 "}}), serviceProduct("p-other", {{"sku", "COFFEE"}})},
         base,
         "p-new"},
        {"two products with the SKU",
         {serviceProduct("p-a", {{"sku", "TEA-1"}}), serviceProduct("p-b", {{"sku", "TEA-1"}})},
         base,
         std::nullopt},
        {"the SKU on a product of another source type",
         {serviceProduct("p-linked", {{"sku", "TEA-1"}, {"source_type", "catalog_projection"}})},
         base,
         std::nullopt},
        {"the barcode when the SKU names two",
         {serviceProduct("p-a", {{"sku", "TEA-1"}}),
          serviceProduct("p-b", {{"sku", "TEA-1"}, {"primary_barcode", "600 1"}})},
         base,
         "p-b"},
        {"the same name and brand in another category",
         {serviceProduct("p-elsewhere", {{"name", "tea"}, {"brand_name", "Leaf"}, {"category_id", "food"}})},
         withCategory,
         std::nullopt},
        {"the same name and brand in the category",
         {serviceProduct("p-here", {{"name", "tea"}, {"brand_name", "leaf"}, {"category_id", "drinks"}})},
         withCategory,
         "p-here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one service, so the list is emptied first; a product left from an
        // earlier case could turn a single match into two.
        test::fakeCatalog(service)["products"] = Json::array();
        for (const Json& product : c.remote) {
            addRemoteProduct(product);
        }
        // Stored again for each case, since a successful recovery removes this row.
        storeLocal("p-old", "TEA-1", "6001");
        service.clearRequests();

        // The id is trimmed before use, as the request path checked below shows.
        const PosProduct saved = runTask(repository->saveProduct(c.payload, std::string(" p-old ")));

        // The first PUT still goes to the old id, and only once; the search starts from its 404.
        ASSERT_EQ(service.requestsTo("PUT", "/products/p-old").size(), 1u);
        if (c.expectedPut) {
            EXPECT_EQ(service.requestsTo("PUT", QString::fromStdString("/products/" + *c.expectedPut)).size(),
                      1u);
            EXPECT_TRUE(service.requestsTo("POST", "/products").empty());
            EXPECT_EQ(saved.id, *c.expectedPut);
        } else {
            EXPECT_EQ(service.requestsTo("POST", "/products").size(), 1u);
            // The fake service gives the products it creates ids that start with "srv-".
            EXPECT_TRUE(saved.id.rfind("srv-", 0) == 0) << saved.id;
        }
        EXPECT_FALSE(stored("p-old"));
        EXPECT_EQ(barcodeRowsOf("p-old"), 0u);
        ASSERT_TRUE(stored(saved.id));
        // The name sent is the one stored, even where the service's product was listed as "tea".
        EXPECT_EQ(stored(saved.id)->name, "Tea");
    }
}

// The service's list is looked through a page at a time and only products that share an identity
// value are kept, so a store whose list is many times what a list held whole may take still
// finds the product a retried save belongs to.
TEST_F(ProductSaveTest, AnUpdateAnswered404FindsItsProductInACatalogueLargerThanAGatheredList) {
    test::fakeCatalog(service)["products"] = Json::array();
    // The descriptions alone take 400 times 400, or 160,000 bytes, against the 16,384 allowed
    // below for a list held whole.
    for (int i = 0; i < 400; ++i) {
        addRemoteProduct(serviceProduct("p-" + std::to_string(i), {{"sku", "OTHER-" + std::to_string(i)},
                                                                   {"description", std::string(400, 'd')}}));
    }
    addRemoteProduct(serviceProduct("p-new", {{"sku", "TEA-1"}}));
    storeLocal("p-old", "TEA-1", "6001");
    PosRepositoryCollaborators collaborators;
    collaborators.catalogue = local;
    // Must follow the catalogue assignment above, because the other local stores are made beside
    // that catalogue.
    nelvo::test::wireLocalStores(collaborators, nelvo::test::localStoresBeside(collaborators.catalogue));
    PagedListBounds gathered = kHeldListBounds;
    gathered.bytes = 16 * 1024;
    // Only the bound on held lists differs; the client, sign-in, local store and outbox are the
    // fixture's own.
    collaborators.remote =
        std::make_shared<PosRemoteDataSource>(client, auth, ServiceListBounds{.held = gathered});
    collaborators.outbox = outbox;
    PosRepository bounded(std::move(collaborators));
    service.clearRequests();

    const Json payload{{"store_id", "MAIN"}, {"name", "Tea"}, {"sku", "TEA-1"}};
    const PosProduct saved = runTask(bounded.saveProduct(payload, std::string("p-old")));

    EXPECT_EQ(saved.id, "p-new");
    EXPECT_EQ(service.requestsTo("PUT", "/products/p-new").size(), 1u);
    EXPECT_TRUE(service.requestsTo("POST", "/products").empty());
    // Several list requests show that the search went through the pages rather than settling for
    // the first.
    EXPECT_GE(service.requestsTo("GET", "/products").size(), 5u);
    EXPECT_FALSE(stored("p-old"));
}

TEST_F(ProductSaveTest, A404ThatRecoveryCannotExplainReachesTheCallerAndChangesNothing) {
    // The service still lists the id, so its 404 is the answer.
    addRemoteProduct(serviceProduct("p-old", {{"sku", "TEA-1"}}));
    storeLocal("p-old", "TEA-1", "6001");
    // Only the PUT is scripted to fail. The list still holds p-old, so there is no other product
    // to look for and no reason to create one.
    service.script("PUT", "/products/p-old", FakeResponse::json(404, Json{{"message", "Gone."}}));
    const Json payload{{"store_id", "MAIN"}, {"name", "Tea 2"}, {"sku", "TEA-1"}};
    try {
        runTask(repository->saveProduct(payload, std::string("p-old")));
        // FAIL records the failure and returns from the test, so the catch below does not swallow
        // it.
        FAIL() << "expected the 404";
    } catch (const NelvoApiException& error) {
        EXPECT_EQ(error.statusCode(), 404);
    }
    EXPECT_TRUE(service.requestsTo("POST", "/products").empty());
    ASSERT_TRUE(stored("p-old"));
    // The local row is written only after the service accepts the save, so "Tea 2" never reached
    // it.
    EXPECT_EQ(stored("p-old")->name, "Tea");
    EXPECT_EQ(barcodeRowsOf("p-old"), 1u);

    // A creation answered 404 is not recovered at all.
    service.clearRequests();
    service.script("POST", "/products", FakeResponse::json(404, Json{{"message", "No such store."}}));
    EXPECT_THROW(runTask(repository->saveProduct(payload, std::nullopt)), NelvoApiException);
    // A creation has no old id whose successor could be looked up, so the list is not read. The
    // requests were cleared above because the recovery before it did read the list.
    EXPECT_TRUE(service.requestsTo("GET", "/products").empty());
}

TEST_F(ProductSaveTest, TheStoredProductTakesWhatWasSentOverTheAnswer) {
    addRemoteProduct(serviceProduct("p-1", {{"description", "From the service"}, {"stock_on_hand", 99}}));
    // Without the key the service's description stays.
    const PosProduct kept = runTask(repository->saveProduct(Json{{"store_id", "MAIN"}}, std::string("p-1")));
    EXPECT_EQ(kept.description, "From the service");

    // A key sent as null clears the field, whereas a missing key leaves the service's value.
    // Numbers may arrive as text with spaces around them: " 12.5 " becomes 1250 in minor units.
    const Json payload{
        {"store_id", "MAIN"},
        {"name", "  Green tea  "},
        {"description", nullptr},
        {"price", " 12.5 "},
        {"variants", Json::array({{{"name", "Small"}, {"stock_on_hand", 4}, {"track_inventory", true}},
                                  {{"name", "Large"}, {"stock_on_hand", "6"}},
                                  {{"name", "Gift"}, {"stock_on_hand", 50}, {"track_inventory", false}}})}};
    // The service answers with its own copy; what was sent wins where it was sent.
    const PosProduct saved = runTask(repository->saveProduct(payload, std::string("p-1")));
    EXPECT_EQ(saved.name, "Green tea");
    EXPECT_FALSE(saved.description);
    EXPECT_EQ(saved.priceMinor, 1250);
    // The tracked variants set the stock, not the service's 99: Small 4 plus Large 6 make 10.
    // Large does not say whether it is tracked and counts as tracked; Gift's 50 is left out,
    // though the variant itself is kept.
    EXPECT_DOUBLE_EQ(saved.stockOnHand, 10);
    ASSERT_EQ(saved.variants.size(), 3u);
    EXPECT_EQ(saved.variants[2].name, "Gift");
    // The row read back must agree with the returned product, or the change would be lost the next
    // time the product is read from the device.
    const std::optional<PosProduct> row = stored("p-1");
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->description);
    EXPECT_DOUBLE_EQ(row->stockOnHand, 10);
    EXPECT_EQ(row->variants.size(), 3u);
}

TEST_F(ProductSaveTest, VariantsMergeByIdKeyOrNameAndKeepWhatWasNotSent) {
    PosProduct answer;
    answer.id = "p-1";
    answer.storeId = "MAIN";
    answer.name = "Shirt";
    PosVariant red;
    red.id = "v-red";
    red.variantKey = "red";
    red.name = "Red";
    red.sku = "SH-RED";
    red.stockOnHand = 3;
    red.trackInventory = true;
    answer.variants = {red};
    PosProduct previous = answer;
    // Blue starts as a copy of red and so also has a stock of 3, which the 7 in the payload must
    // replace.
    PosVariant blue = red;
    blue.id = "v-blue";
    blue.variantKey = "blue";
    blue.name = "Blue";
    blue.sku = "SH-BLUE";
    // Blue is known only to the previous local product and red only to the answer, so each match
    // below shows which of the two was searched.
    previous.variants = {blue};

    // The payload decides which variants the result has and in what order; the answer and the
    // previous product only fill in what was not sent.
    const Json payload{
        {"variants", Json::array({{{"variant_key", "red"}, {"name", ""}, {"price_adjustment", 1.5}},
                                  {{"name", " BLUE "}, {"stock_on_hand", 7}},
                                  {{"name", "Green"}}})}};
    const PosProduct merged = PosRepository::_reconcileSavedProductWithPayload(answer, payload, previous);

    ASSERT_EQ(merged.variants.size(), 3u);
    const PosVariant& r = merged.variants[0];
    EXPECT_EQ(r.id, "v-red");
    // An empty name that was sent still replaces "Red", while the SKU, which was not sent, stays.
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.sku, "SH-RED");
    EXPECT_EQ(r.priceAdjustmentMinor, 150);
    // Matched by name without regard to case or outer spaces, yet the name is kept just as it was
    // sent.
    const PosVariant& b = merged.variants[1];
    EXPECT_EQ(b.id, "v-blue");
    EXPECT_EQ(b.name, " BLUE ");
    EXPECT_EQ(b.sku, "SH-BLUE");
    // Matches nothing, so it is a new variant: no id yet, no stock, tracked and active, but not
    // the default.
    const PosVariant& g = merged.variants[2];
    EXPECT_EQ(g.id, "");
    EXPECT_EQ(g.name, "Green");
    EXPECT_DOUBLE_EQ(g.stockOnHand, 0);
    EXPECT_TRUE(g.trackInventory);
    EXPECT_TRUE(g.isActive);
    EXPECT_FALSE(g.isDefault);
    // Tracked variants only: red 3 + blue 7 + green 0.
    EXPECT_DOUBLE_EQ(merged.stockOnHand, 10);
}

TEST_F(ProductSaveTest, ASaveRewritesTheProductsStockRows) {
    const auto operations = std::make_shared<OperationsLocalDataSource>(db, clock);
    // Changes a copy of the collaborators, so the fixture's repository stays without a stock
    // store.
    PosRepositoryCollaborators c = repository->collaborators();
    c.operationsLocal = operations;
    PosRepository withStock(std::move(c));
    // Tied to the product by store_product_id. The reserved 2 is not part of the save and must
    // survive it.
    const Json stockRow{{"id", "st-1"},
                        {"store_id", "MAIN"},
                        {"branch_id", "CITY"},
                        {"store_product_id", "p-1"},
                        {"on_hand_quantity", 3},
                        {"reserved_quantity", 2},
                        {"product", {{"name", "Old name"}}}};
    runTask(operations->replaceInventoryStocks({"MAIN", std::nullopt}, {stockRow}));
    addRemoteProduct(serviceProduct("p-1"));

    runTask(withStock.saveProduct(Json{{"name", "Green tea"}, {"stock_on_hand", 12}, {"cost", "2.00"}},
                                  std::string("p-1")));

    const auto rows =
        runTask(db->read([&](SqlConnection& c) { return tables.inventorySnapshotEntries().select(c); }));
    // Still one row: the save rewrote the existing one instead of adding another.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].productName, "Green tea");
    EXPECT_DOUBLE_EQ(rows[0].onHandQuantity, 12);
    // Available is on hand less reserved, 12 - 2 = 10. The value below is on hand times the new
    // cost, 12 * 2.00 = 24.
    EXPECT_DOUBLE_EQ(rows[0].availableQuantity, 10);
    EXPECT_DOUBLE_EQ(Json::parse(rows[0].payloadJson)["inventory_value"].get<double>(), 24);
}

TEST_F(ProductSaveTest, DeletingAProductTheServiceNoLongerKnowsRemovesTheLocalCopy) {
    storeLocal("p-gone", "X", "7001");
    // The fake service has no such product, so the delete is refused as unknown. That counts as
    // done, because the product is already gone there and keeping the local copy would leave a row
    // nobody could delete.
    runTask(repository->deleteProduct(" p-gone "));
    EXPECT_EQ(service.requestsTo("DELETE", "/products/p-gone").size(), 1u);
    EXPECT_FALSE(stored("p-gone"));
    EXPECT_EQ(barcodeRowsOf("p-gone"), 0u);

    // Any other failure keeps it.
    storeLocal("p-kept", "Y", "7002");
    // A 500 does not tell whether the product still exists, so the error reaches the caller and
    // the row stays.
    service.script("DELETE", "/products/p-kept", FakeResponse::json(500, Json::object()));
    EXPECT_THROW(runTask(repository->deleteProduct("p-kept")), NelvoApiException);
    EXPECT_TRUE(stored("p-kept"));
}

TEST_F(ProductSaveTest, AFailingHomeWidgetRefreshDoesNotFailTheSave) {
    PosRepositoryCollaborators c = repository->collaborators();
    // This lambda has no co_await or co_return and so is not a coroutine: it throws when called,
    // before there is a task to await. The repository has to guard the call itself as well as the
    // waiting.
    c.refreshHomeWidgets = []() -> QCoro::Task<void> { throw std::runtime_error("widgets down"); };
    PosRepository withWidgets(std::move(c));
    const PosProduct saved =
        runTask(withWidgets.saveProduct(Json{{"store_id", "MAIN"}, {"name", "Salt"}}, std::nullopt));
    EXPECT_EQ(saved.name, "Salt");
    // The product is stored even though the refresh failed.
    EXPECT_TRUE(stored(saved.id));
}

TEST_F(ProductSaveTest, ACustomerIsStoredFromTheServicesAnswer) {
    const PosCustomer created = runTask(repository->saveCustomer(
        std::nullopt, Json{{"store_id", "MAIN"}, {"name", "Ada"}, {"phone", "0999"}}));
    const auto customers =
        runTask(nelvo::test::localStoresBeside(local).customers->readCustomers(true, "MAIN"));
    ASSERT_EQ(customers.size(), 1u);
    // The device takes the id from the service's answer, since a new customer is sent without one.
    EXPECT_EQ(customers[0].id, created.id);
    EXPECT_EQ(customers[0].phone, "0999");

    // Sent under the id just received and with the name alone. There must still be a single row in
    // the store afterwards, now with the new name.
    runTask(repository->saveCustomer(created.id, Json{{"name", "Ada B"}}));
    const auto updated =
        runTask(nelvo::test::localStoresBeside(local).customers->readCustomers(true, "MAIN"));
    ASSERT_EQ(updated.size(), 1u);
    EXPECT_EQ(updated[0].name, "Ada B");
}

}  // namespace
}  // namespace nelvo
