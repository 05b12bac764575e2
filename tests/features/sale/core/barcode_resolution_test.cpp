/*
 * Exercises barcode lookup and the barcode configuration pull through a PosBarcodeRepository
 * joined to the fixture's local database and its scripted service. The lookup tests write products
 * to the device, call resolve() and compare status, match count, strategy and metadata, then look
 * at the requests the service received. Service state and scripted replies have to be in place
 * before the call that uses them. The configuration test works on the same repository but reads
 * the rule and template tables directly, so it judges the stored rows and not a returned list.
 */
#include "features/barcodes/data/pos_barcode_repository.h"

#include "core/logging/nelvo_logger.h"
#include "local_stores.h"
#include "pos_sync_fixture.h"

namespace nelvo {
namespace {

using test::FakeResponse;

// Sets only the id and the code. A test that needs a unit or an archive date puts it on the
// returned value, as the box entry and the archived entry below do.
PosBarcode entry(const std::string& id, const std::string& code) {
    PosBarcode barcode;
    barcode.id = id;
    barcode.barcode = code;
    return barcode;
}

// Every product carries the units "pc" and "box", so an entry with the unit code "box" names a
// unit its product really has. The store defaults to the one resolve() scans in.
PosProduct product(const std::string& id, std::string storeId = "MAIN") {
    PosProduct p;
    p.id = id;
    p.storeId = std::move(storeId);
    p.name = "Product " + id;
    PosUnit piece;
    piece.code = "pc";
    PosUnit box;
    box.code = "box";
    p.units = {piece, box};
    return p;
}

class BarcodeResolutionTest : public test::PosSyncTest {
protected:
    void SetUp() override {
        PosSyncTest::SetUp();
        // The base SetUp has to run first, because the repository is built from the fixture's
        // local, remote and repository members.
        barcodes = std::make_shared<PosBarcodeRepository>(
            local, nelvo::test::localStoresBeside(local).barcodes, remote, repository);
    }

    void store(const PosProduct& p) { test::runTask(local->upsertProduct(p)); }
    // Scans in store MAIN at branch CITY and passes the code on exactly as given, blanks included.
    // The fallback is off by default, so a plain resolve(code) shows what the device knows by
    // itself.
    PosBarcodeResolution resolve(const std::string& code, bool remoteFallback = false) {
        return test::runTask(barcodes->resolveBarcode({.barcode = code,
                                                       .storeId = "MAIN",
                                                       .branchId = std::string("CITY"),
                                                       .scanContext = "camera_scanner",
                                                       .sourceChannel = "pos_camera_scanner",
                                                       .allowRemoteFallback = remoteFallback}));
    }

    std::shared_ptr<PosBarcodeRepository> barcodes;
};

TEST_F(BarcodeResolutionTest, TheLocalIndexCountsWhatACodeSells) {
    PosProduct tea = product("tea");
    tea.primaryBarcode = "6001";
    // The same code again as a barcode entry of the product itself: still one thing sold.
    tea.barcodeDetails = {entry("e-tea", "6001")};
    // 7001 sits on one product twice, once for the box and once with no unit. Those are two
    // different things to sell, so the scan is ambiguous with two matches although only one
    // product is involved.
    PosBarcode boxed = entry("e-box", "7001");
    boxed.unitCode = "box";
    tea.barcodeDetails.push_back(boxed);
    tea.barcodeDetails.push_back(entry("e-piece", "7001"));
    PosProduct coffee = product("coffee");
    coffee.primaryBarcode = "8001";
    PosProduct cocoa = product("cocoa");
    cocoa.primaryBarcode = "8001";
    // From here each product has one reason of its own not to be found: it is inactive, belongs to
    // another store, has its entry archived, or is set up for another branch only.
    PosProduct retired = product("retired");
    retired.primaryBarcode = "9001";
    retired.isActive = false;
    PosProduct elsewhere = product("elsewhere", "OTHER");
    elsewhere.primaryBarcode = "9002";
    PosProduct archivedCode = product("archived-code");
    PosBarcode archived = entry("e-archived", "9003");
    archived.archivedAt = DateTime::now();
    archivedCode.barcodeDetails = {archived};
    PosProduct notHere = product("not-here");
    notHere.primaryBarcode = "9004";
    // The settings list OTHER-BRANCH and not CITY, which keeps the product out of this scan. Tea
    // has no branch settings at all and still resolves at CITY.
    PosBranchAvailability otherBranch;
    otherBranch.branchId = "OTHER-BRANCH";
    notHere.branchSettings = {otherBranch};
    for (const PosProduct& p : {tea, coffee, cocoa, retired, elsewhere, archivedCode, notHere}) {
        store(p);
    }

    struct Case {
        const char* code;
        const char* status;
        int matched;
        std::optional<std::string> productId;
    };
    // The first code has blanks at both ends and a tab in the middle, yet it must match 6001.
    // Trimming the ends alone would leave "60\t01" and find nothing.
    const std::vector<Case> cases = {
        {" 60\t01 ", "resolved", 1, "tea"},     {"7001", "ambiguous", 2, std::nullopt},
        {"8001", "ambiguous", 2, std::nullopt}, {"9001", "not_found", 0, std::nullopt},
        {"9002", "not_found", 0, std::nullopt}, {"9003", "not_found", 0, std::nullopt},
        {"9004", "not_found", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const PosBarcodeResolution found = resolve(c.code);
        EXPECT_EQ(found.status, c.status) << c.code;
        EXPECT_EQ(found.matchedCount, c.matched) << c.code;
        // An ambiguous answer names no product: 8001 reports two matches but leaves the choice
        // open instead of returning coffee or cocoa.
        EXPECT_EQ(found.product ? std::optional(found.product->id) : std::nullopt, c.productId) << c.code;
        // The raw code keeps its blanks and tab even where the match was made on the cleaned form.
        EXPECT_EQ(found.rawBarcode, c.code);
        EXPECT_EQ(found.strategy, "local_exact") << c.code;
        EXPECT_EQ(found.metadata, JsonObject(Json{{"source", "local_cache"}})) << c.code;
    }
    const PosBarcodeResolution tea6001 = resolve("6001");
    EXPECT_EQ(tea6001.normalizedBarcode, "6001");
    ASSERT_TRUE(tea6001.barcode);
    // 6001 is both the primary code and an entry of tea. The answer carries the entry, which has
    // an id of its own.
    EXPECT_EQ(tea6001.barcode->id, "e-tea");

    // A code of blanks ends differently from a failed search: the strategy is "exact" instead of
    // "local_exact", and the metadata does not name the local cache as source.
    const PosBarcodeResolution blank = resolve("   ");
    EXPECT_EQ(blank.status, "not_found");
    EXPECT_EQ(blank.strategy, "exact");
    EXPECT_TRUE(blank.metadata.empty());
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(BarcodeResolutionTest, TheServiceIsAskedOnlyWithoutALocalMatchAndItsProductIsKept) {
    PosProduct coffee = product("coffee");
    coffee.primaryBarcode = "8001";
    PosProduct cocoa = product("cocoa");
    cocoa.primaryBarcode = "8001";
    store(coffee);
    store(cocoa);
    Json& codes = service.state()["barcodes"]["codes"];
    // The reply says not_found and still brings a product. The status is handed on unchanged,
    // while the product is stored on the device.
    codes["5001"] = {{"status", "not_found"},
                     {"strategy", "catalog_lookup"},
                     {"product",
                      {{"id", "from-service"},
                       {"store_id", "MAIN"},
                       {"name", "Sugar"},
                       {"primary_barcode", "5001"},
                       {"price", 3}}}};

    const PosBarcodeResolution answered = resolve(" 5001", true);
    EXPECT_EQ(answered.status, "not_found");
    EXPECT_EQ(answered.strategy, "catalog_lookup");
    const auto requests = service.requestsTo("POST", "/barcodes/resolve");
    ASSERT_EQ(requests.size(), 1u);
    // The service gets the code as scanned, with its leading blank. The fields purpose and log are
    // not set by resolve(), so they are filled in on the way to the request.
    EXPECT_EQ(requests[0].json(), Json({{"barcode", " 5001"},
                                        {"store_id", "MAIN"},
                                        {"branch_id", "CITY"},
                                        {"source_channel", "pos_camera_scanner"},
                                        {"scan_context", "camera_scanner"},
                                        {"purpose", "sale"},
                                        {"log", false}}));
    // Stored with its barcode rows, so the next scan of it is answered on the device.
    EXPECT_TRUE(test::runTask(local->readProduct("from-service")));
    // The fallback is off in this call, so only the row stored a moment ago can resolve the code.
    EXPECT_TRUE(resolve("5001").isResolved());

    // The service knowing nothing does not hide that the device knows two.
    EXPECT_TRUE(resolve("8001", true).isAmbiguous());
    EXPECT_EQ(resolve("8001", true).matchedCount, 2);

    service.script("POST", "/barcodes/resolve", FakeResponse::json(503, Json::object()));
    // With the fallback allowed and a failing reply waiting, a blank code still gets the answer it
    // gets without either.
    const PosBarcodeResolution offline = resolve("   ", true);
    EXPECT_EQ(offline.strategy, "exact");
    EXPECT_EQ(offline.status, "not_found");
}

// A service that fails the look-up leaves the cashier with the device's answer, and the failure
// (a decoding fault as much as an outage) is kept in the log instead of vanishing.
TEST_F(BarcodeResolutionTest, AFailedServiceLookUpKeepsTheDevicesAnswerAndIsLogged) {
    // The log buffer is reached through free functions and not through the fixture, so an entry
    // left by an earlier test could satisfy the search below.
    log_buffer::clearForTests();
    service.script("POST", "/barcodes/resolve", FakeResponse::json(503, Json::object()));
    const PosBarcodeResolution answer = resolve("4001", true);
    EXPECT_EQ(answer.status, "not_found");
    EXPECT_EQ(answer.strategy, "local_exact");
    const std::vector<NelvoLogEntry> logged = log_buffer::snapshot();
    // Searches by event name because other entries may stand before or after this one. Inside the
    // lambda, entry is the log record and hides the helper function of that name.
    const auto failure = std::find_if(logged.begin(), logged.end(), [](const NelvoLogEntry& entry) {
        return entry.event == "barcode_remote_lookup_failed";
    });
    // Has to stop the test on failure, since the lines below dereference the iterator.
    ASSERT_NE(failure, logged.end());
    EXPECT_EQ(failure->loggerName, "PosBarcodeRepository");
    EXPECT_EQ(failure->data.value("storeId", std::string()), "MAIN");
    EXPECT_TRUE(failure->error);
}

class BarcodeConfigurationTest : public BarcodeResolutionTest {
protected:
    // Reads the rules of all stores and puts the store before the id, as in "MAIN/r1". That way a
    // replacement for one store can be seen to leave another store's rows alone.
    std::set<std::string> ruleIds() {
        std::set<std::string> ids;
        for (const auto& row : test::runTask(db->read(
                 [&](SqlConnection& c) { return tables.posBarcodeGenerationRuleEntries().select(c); }))) {
            ids.insert(row.storeId + "/" + row.id);
        }
        return ids;
    }
};

TEST_F(BarcodeConfigurationTest, TheStoresRulesAndTemplatesAreReplacedOnlyOnceBothAnswersAreRead) {
    test::runTask(nelvo::test::localStoresBeside(local).barcodes->replaceBarcodeGenerationRules(
        {PosBarcodeGenerationRule::fromApi(Json{{"id", "old"}, {"store_id", "MAIN"}, {"code", "OLD"}})},
        "MAIN"));
    test::runTask(nelvo::test::localStoresBeside(local).barcodes->replaceBarcodeGenerationRules(
        {PosBarcodeGenerationRule::fromApi(Json{{"id", "theirs"}, {"store_id", "OTHER"}, {"code", "T"}})},
        "OTHER"));
    Json& state = service.state()["barcodes"];
    // r3 belongs to OTHER and must not turn up in the table after a bootstrap of MAIN.
    state["rules"] =
        Json::array({{{"id", "r1"}, {"store_id", "MAIN"}, {"code", "R1"}, {"sequence_length", 6}},
                     {{"id", "r2"}, {"store_id", "MAIN"}, {"code", "R2"}},
                     {{"id", "r3"}, {"store_id", "OTHER"}, {"code", "R3"}}});
    state["templates"] = Json::array({{{"id", "t1"},
                                       {"store_id", "MAIN"},
                                       {"code", "T1"},
                                       {"paper_width_mm", 58},
                                       {"settings", {{"font", "mono"}}}}});

    // The rules could be read here, but the templates are refused. If the rules were written as
    // soon as they arrived, "MAIN/old" would already be gone at the next check.
    service.script("GET", "/barcode-label-templates", FakeResponse::json(403, Json{{"message", "No."}}));
    EXPECT_ANY_THROW(test::runTask(barcodes->bootstrapConfiguration("MAIN")));
    EXPECT_EQ(ruleIds(), (std::set<std::string>{"MAIN/old", "OTHER/theirs"}));

    // The scripted refusal served one request, so this second run gets both answers. It replaces
    // MAIN's old rule with r1 and r2 and keeps OTHER's rule.
    test::runTask(barcodes->bootstrapConfiguration("MAIN"));
    EXPECT_EQ(ruleIds(), (std::set<std::string>{"MAIN/r1", "MAIN/r2", "OTHER/theirs"}));
    const auto templates = test::runTask(
        db->read([&](SqlConnection& c) { return tables.posBarcodeLabelTemplateEntries().select(c); }));
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0].paperWidthMm, 58);
    // The settings are stored as JSON text, so they are parsed before comparing and spacing or key
    // order cannot matter.
    EXPECT_EQ(Json::parse(templates[0].settingsJson), Json({{"font", "mono"}}));
    EXPECT_EQ(templates[0].syncStatus, "synced");
}

}  // namespace
}  // namespace nelvo
