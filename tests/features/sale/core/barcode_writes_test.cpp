/*
 * Runs the barcode writes of PosBarcodeRepository against a fake service and checks both ends:
 * which requests went out and what the device holds afterwards. A write is followed by a refresh
 * of the products it touched, and a local resolve then shows whether the new or archived code has
 * reached the scan index. Counts of requests cover the time since the log was last cleared, so
 * tests that count in several rounds clear it in between. The last two tests cover the lists the
 * repository builds from local rows.
 */
#include "features/barcodes/data/pos_barcode_repository.h"

#include "local_stores.h"
#include "pos_sync_fixture.h"

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

class BarcodeWritesTest : public test::LivePosSyncTest {
protected:
    void SetUp() override {
        LivePosSyncTest::SetUp();
        barcodes = std::make_shared<PosBarcodeRepository>(
            local, nelvo::test::localStoresBeside(local).barcodes, remote, repository);
    }

    // The ids run from p-1 to p-count without gaps, so "p-" plus the count names the last product
    // added.
    void addRemoteProducts(int count) {
        for (int i = 1; i <= count; ++i) {
            addRemoteProduct(test::serviceProduct("p-" + std::to_string(i)));
        }
    }

    // The closing slash in the prefix matters: "/products/p-1" is counted, while the full pull of
    // "/products" is not.
    std::size_t singleRefreshes() const {
        std::size_t count = 0;
        for (const auto& r : service.requests()) {
            count += r.method == "GET" && r.path.startsWith("/products/") ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<PosBarcodeRepository> barcodes;
};

// Up to 24 products are fetched one by one; more would be a storm of requests, so one full pull
// replaces them.
TEST_F(BarcodeWritesTest, BulkGenerationRefreshesFewProductsSinglyAndManyByOnePull) {
    struct Case {
        int products;
        std::size_t singly;
        std::size_t fullPulls;
    };
    // The two cases sit on either side of the limit: 24 products give 24 single requests and no
    // pull, 25 give no single request and one pull.
    for (const Case c : {Case{24, 24, 0}, Case{25, 0, 1}}) {
        SCOPED_TRACE(c.products);
        // Without this the first round's products would stay on the service beside those of the
        // second round, which uses the ids p-1 to p-24 again.
        test::fakeCatalog(service)["products"] = Json::array();
        addRemoteProducts(c.products);
        service.clearRequests();

        // The limit of 100 lies above both product counts, so it does not cut the generation
        // short.
        const PosBarcodeBulkGenerateResult result = runTask(
            barcodes->bulkGenerateMissingBarcodes(Json{{"store_id", "MAIN"}, {"limit", 100}}, "MAIN"));

        EXPECT_EQ(result.createdCount, c.products);
        EXPECT_EQ(singleRefreshes(), c.singly);
        EXPECT_EQ(service.requestsTo("GET", "/products").size(), c.fullPulls);
        // Looks at the last product, which would be missing or without its code if the refresh
        // stopped early.
        const auto stored = runTask(local->readProduct("p-" + std::to_string(c.products)));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->barcodes.size(), 1u);
        // The new code scans at once.
        EXPECT_TRUE(runTask(nelvo::test::localStoresBeside(local).barcodes->resolveBarcode(
                                stored->barcodes[0], std::nullopt, "MAIN"))
                        .isResolved());
    }
}

TEST_F(BarcodeWritesTest, BulkGenerationRefreshesEachProductOnceAndNothingWhenNothingWasMade) {
    addRemoteProducts(1);
    // Two barcodes name p-1 and the third names no product. Repeated ids are merged and the
    // missing one is passed over, which leaves one refresh.
    const Json twoForOne{
        {"data",
         {{"created_count", 2},
          {"skipped_count", 0},
          {"barcodes", Json::array({{{"id", "b1"}, {"store_product_id", "p-1"}, {"barcode", "1"}},
                                    {{"id", "b2"}, {"store_product_id", "p-1"}, {"barcode", "2"}},
                                    {{"id", "b3"}, {"barcode", "3"}}})}}}};
    service.script("POST", "/barcodes/bulk-generate-missing", FakeResponse::ok(twoForOne));
    runTask(barcodes->bulkGenerateMissingBarcodes(Json::object(), "MAIN"));
    EXPECT_EQ(singleRefreshes(), 1u);

    service.clearRequests();
    service.script("POST", "/barcodes/bulk-generate-missing",
                   FakeResponse::ok(Json{{"data", {{"created_count", 0}, {"skipped_count", 4}}}}));
    EXPECT_EQ(runTask(barcodes->bulkGenerateMissingBarcodes(Json::object(), "MAIN")).skippedCount, 4);
    // The single request is the generation call itself. With nothing created, no refresh follows
    // it.
    EXPECT_EQ(service.requests().size(), 1u);
}

TEST_F(BarcodeWritesTest, ABarcodeChangeIsFollowedByTheProductAsTheServiceNowHasIt) {
    addRemoteProducts(1);
    const PosProduct withCode =
        runTask(barcodes->createProductBarcode(Json{{"barcode", "6009"}, {"context_type", "item"}}, "p-1"));
    ASSERT_EQ(withCode.barcodeDetails.size(), 1u);
    EXPECT_EQ(withCode.barcodeDetails[0].barcode, "6009");
    EXPECT_TRUE(
        runTask(nelvo::test::localStoresBeside(local).barcodes->resolveBarcode("6009", std::nullopt, "MAIN"))
            .isResolved());

    // The id comes from the refreshed product, since the archive call addresses the barcode by it.
    const std::string barcodeId = *withCode.barcodeDetails[0].id;
    const PosProduct archived = runTask(barcodes->archiveProductBarcode(barcodeId, "p-1"));
    EXPECT_EQ(
        service.requestsTo("PATCH", QString::fromStdString("/barcodes/" + barcodeId + "/archive")).size(),
        1u);
    // An archived code stays in the product's list as an inactive entry, but it no longer resolves
    // on a scan.
    EXPECT_FALSE(archived.barcodeDetails[0].isActive);
    EXPECT_FALSE(
        runTask(nelvo::test::localStoresBeside(local).barcodes->resolveBarcode("6009", std::nullopt, "MAIN"))
            .isResolved());

    const PosProduct packed =
        runTask(barcodes->createPackagingLevel(Json{{"code", "box"}, {"quantity", 12}}, "p-1"));
    ASSERT_EQ(packed.packagingLevels.size(), 1u);
}

TEST_F(BarcodeWritesTest, ArchivingWithoutAProductIdFailsBeforeAnythingIsSent) {
    // Sent anyway, the change would reach the service but never this device's copy.
    EXPECT_THROW(runTask(barcodes->archiveProductBarcode("b-1", "")), std::logic_error);
    EXPECT_THROW(runTask(barcodes->createProductBarcode(Json::object(), "")), std::invalid_argument);
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(BarcodeWritesTest, TheBarcodeListAddsThePrimaryAndVariantCodesTheEntriesLack) {
    PosProduct p;
    p.id = "p-1";
    p.storeId = "MAIN";
    p.name = "Shirt";
    // The primary code equals that of entry e-1, so the list shows 6001 once, as the entry.
    p.primaryBarcode = "6001";
    PosBarcode listed;
    listed.id = "e-1";
    listed.barcode = "6001";
    listed.contextType = "item";
    p.barcodeDetails = {listed};
    // Red has two codes, and only its primary one, 7001, is added. Blue has no primary code, so
    // its plain barcode stands in and is not marked as primary. Plain has no code and adds
    // nothing, which makes 1 + 1 + 1 = 3 rows.
    PosVariant red;
    red.id = "v-red";
    red.variantKey = "red";
    red.primaryBarcode = "7001";
    red.barcode = "7002";
    PosVariant blue;
    blue.id = "v-blue";
    blue.barcode = "8001";
    PosVariant plain;
    plain.id = "v-plain";
    p.variants = {red, blue, plain};
    runTask(local->upsertProduct(p));

    const std::vector<PosBarcode> list = runTask(barcodes->productBarcodes("p-1"));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, "e-1");
    EXPECT_EQ(list[1].barcode, "7001");
    EXPECT_TRUE(list[1].isPrimary);
    EXPECT_EQ(list[1].contextReference, "red");
    EXPECT_EQ(list[2].barcode, "8001");
    EXPECT_FALSE(list[2].isPrimary);
    // Blue has no variant key, so its id serves as the reference. Red is referred to by its key
    // instead.
    EXPECT_EQ(list[2].contextReference, "v-blue");
    EXPECT_TRUE(runTask(barcodes->productBarcodes("no-such-product")).empty());
}

TEST_F(BarcodeWritesTest, RulesAndTemplatesListDefaultsFirstThenByNameAndSavesReplaceTheirRow) {
    // Alpha comes first by name and is also saved first, so only the default flag can put Zeta at
    // the head of the list.
    const Json zeta{{"store_id", "MAIN"}, {"code", "Z"}, {"name", "Zeta"}, {"is_default", true}};
    const Json alpha{{"store_id", "MAIN"}, {"code", "A"}, {"name", "Alpha"}, {"is_default", false}};
    runTask(barcodes->saveBarcodeGenerationRule(alpha));
    const PosBarcodeGenerationRule saved = runTask(barcodes->saveBarcodeGenerationRule(zeta));
    runTask(barcodes->saveBarcodeLabelTemplate(alpha));
    runTask(barcodes->saveBarcodeLabelTemplate(zeta));

    // Generic because rules and templates are different types that both have a name.
    auto names = [](const auto& list) {
        std::vector<std::string> out;
        for (const auto& item : list) {
            out.push_back(item.name);
        }
        return out;
    };
    EXPECT_EQ(names(runTask(barcodes->generationRules("MAIN"))), (std::vector<std::string>{"Zeta", "Alpha"}));
    EXPECT_EQ(names(runTask(barcodes->labelTemplates("MAIN"))), (std::vector<std::string>{"Zeta", "Alpha"}));
    EXPECT_TRUE(runTask(barcodes->generationRules("OTHER")).empty());

    Json renamed = zeta;
    renamed["name"] = "Omega";
    // Passing an id turns the save into a PUT on that rule. Omega stays ahead of Alpha because the
    // copy keeps is_default, and the old name Zeta disappears from the list.
    runTask(barcodes->saveBarcodeGenerationRule(renamed, saved.id));
    EXPECT_EQ(
        service.requestsTo("PUT", QString::fromStdString("/barcode-generation-rules/" + saved.id)).size(),
        1u);
    EXPECT_EQ(names(runTask(barcodes->generationRules("MAIN"))),
              (std::vector<std::string>{"Omega", "Alpha"}));

    // A refused save leaves the list as it was.
    service.script("POST", "/barcode-generation-rules",
                   FakeResponse::json(422, Json{{"message", "Code taken."}}));
    // The 422 reply reaches the caller as an exception, and the list still has its two rules.
    EXPECT_THROW(runTask(barcodes->saveBarcodeGenerationRule(alpha)), NelvoApiException);
    EXPECT_EQ(runTask(barcodes->generationRules("MAIN")).size(), 2u);
}

}  // namespace
}  // namespace nelvo
