/*
 * Exercises refunds, voids, tax profiles, the logo upload and product lookups over HTTP against
 * the test service. Sale records go through the remote data source and lookups through the
 * repository, and both need the session held by auth. Tests prepare the service's state first,
 * then check the returned values along with the requests the service recorded. The state starts
 * with a single sale, sale-1, which the refund and void tests work on.
 */
#include "core/network/http_client.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"

#include "pos_sync_fixture.h"

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

class SaleRecordsTest : public test::PosSyncTest {
protected:
    void SetUp() override {
        PosSyncTest::SetUp();
        service.state()["sale_records"]["sales"]["sale-1"] =
            Json{{"id", "sale-1"}, {"line_items", {{{"id", "line-1"}, {"name", "Shirt"}, {"quantity", 2}}}}};
    }

    // A data source whose client gives up on an answer after 300 ms.
    std::shared_ptr<PosRemoteDataSource> impatientRemote() {
        // The receive limit is far below the 1500 ms delay the refund test sets, so that test
        // times out quickly. The empty coroutine takes the place of the wait between retries.
        HttpClientOptions options;
        options.baseUrl = QUrl(service.baseUrl());
        options.timeouts.receive = std::chrono::milliseconds(300);
        options.retryDelay = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
        return std::make_shared<PosRemoteDataSource>(
            std::make_shared<NelvoApiClient>(HttpClient::create(options)), auth);
    }

    // Reads the live state of the service on each call, so a refund made later shows up in the
    // next call.
    const Json& refundsOfSale() { return service.state()["sale_records"]["sales"]["sale-1"]["refunds"]; }
};

// The answer to a refund can be lost after the service made it; sending the same refund again must
// not pay the customer twice.
TEST_F(SaleRecordsTest, ARefundRetriedAfterATimeOutIsOneRefund) {
    const auto impatient = impatientRemote();
    // Refunds one of the two shirts on line-1, which leaves one for the second refund further
    // down.
    const Json lines = Json::array({{{"sale_line_item_id", "line-1"}, {"quantity", 1.0}}});
    // The command id is fixed when the request is created. Sending this same object again
    // therefore repeats the command, while another create call starts a new one.
    const SaleRefundRequest refund = SaleRefundRequest::create("sale-1", "Damaged", lines);
    service.state()["sale_records"]["refund_answer_delay_ms"] = 1500;

    EXPECT_THROW(runTask(impatient->refundSale(refund)), NelvoApiException);
    const Json answer = runTask(impatient->refundSale(refund));

    const auto sent = service.requestsTo("POST", "/sales/sale-1/refund");
    // Two calls made exactly two requests, so the client did not repeat the timed-out refund on
    // its own.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].header("X-Command-Id").toStdString(), sent[1].header("X-Command-Id").toStdString());
    EXPECT_EQ(sent[0].header("X-Command-Id").toStdString(), refund.commandId);
    EXPECT_EQ(sent[0].json()["reversal_reference"], refund.commandId);
    EXPECT_EQ(refundsOfSale().size(), 1u);
    // The retry gets back the refund made by the first request, although the caller never saw that
    // answer.
    EXPECT_EQ(answer["id"], refundsOfSale()[0]["id"]);

    // A second refund of the same sale is a command of its own.
    const SaleRefundRequest another = SaleRefundRequest::create("sale-1", "Wrong size", lines);
    EXPECT_NE(another.commandId, refund.commandId);
    runTask(remote->refundSale(another));
    EXPECT_EQ(refundsOfSale().size(), 2u);
}

TEST_F(SaleRecordsTest, VoidsSalesTaxProfilesAndTheLogoReachTheirRoutes) {
    // The reason comes first and the sale id second. Both are strings, so swapping them would
    // still compile.
    EXPECT_EQ(runTask(remote->voidSale("Typo", "sale-1"))["status"], "voided");
    EXPECT_EQ(runTask(remote->fetchSale("sale-1"))["void_reason"], "Typo");
    EXPECT_THROW(runTask(remote->fetchSale("sale-2")), NelvoApiException);

    const PosTaxProfile vat = runTask(remote->saveTaxProfile(
        Json{{"store_id", "MAIN"}, {"code", "VAT"}, {"name", "VAT"}, {"rate", 16.5}}, std::nullopt));
    // A profile of another store, there to show that fetching for MAIN leaves it out.
    runTask(
        remote->saveTaxProfile(Json{{"store_id", "OTHER"}, {"code", "X"}, {"name", "Other"}}, std::nullopt));
    ASSERT_EQ(runTask(remote->fetchTaxProfiles("MAIN")).size(), 1u);
    runTask(remote->deleteTaxProfile(vat.id));
    EXPECT_TRUE(runTask(remote->fetchTaxProfiles("MAIN")).empty());

    // The service answers a path on its own origin; screens need the whole URL.
    const std::string logo = runTask(remote->uploadStoreLogo(QByteArray("png"), "logo.png", "MAIN"));
    EXPECT_EQ(QUrl(QString::fromStdString(logo)).path(), "/storage/stores/MAIN/logo.png");
    EXPECT_EQ(QUrl(QString::fromStdString(logo)).port(), service.port());
}

// The slash becomes %2F and the space %20. A bare slash would split the code into two path
// segments and miss the route, so the check reads the raw target, where the escapes are still
// visible.
TEST_F(SaleRecordsTest, ABarcodeLookupSendsTheCodeAsOneSegmentAndAnUnknownCodeGivesNone) {
    service.state()["external_products"]["codes"]["a/b c"] =
        Json{{"name", "Odd code"}, {"image_url", nullptr}};
    const std::optional<ExternalProductInfo> found = runTask(repository->externalProductInfo("a/b c"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "Odd code");
    EXPECT_FALSE(found->imageUrl);
    ASSERT_FALSE(service.requests().empty());
    EXPECT_TRUE(service.requests().back().rawTarget.endsWith("/external-lookup/a%2Fb%20c"))
        << service.requests().back().rawTarget.toStdString();

    // An unknown code is an ordinary result without a value, whereas a failing service throws, as
    // the scripted 500 answers show.
    EXPECT_FALSE(runTask(repository->externalProductInfo("unknown")));
    // Once for the first try and once for each of the client's retries.
    for (int i = 0; i < 3; ++i) {
        service.script("GET", "/catalog/products/external-lookup/:code",
                       FakeResponse::json(500, Json::object()));
    }
    EXPECT_THROW(runTask(repository->externalProductInfo("6001")), NelvoApiException);
}

// Of three stored suggestions the limit of 2 drops "Coffee". The numeric barcode 6001 arrives as
// text, and an entry without a name gets an empty one. The spaces around "te" must reach the
// service untrimmed.
TEST_F(SaleRecordsTest, NameSuggestionsSendTheQueryAsTypedAndTheLimit) {
    service.state()["external_products"]["suggestions"] =
        Json::array({{{"name", "Tea"}, {"barcode", 6001}}, {{"brand", "Leaf"}}, {{"name", "Coffee"}}});
    const auto suggestions = runTask(repository->externalProductSuggestions(" te ", 2));
    ASSERT_EQ(suggestions.size(), 2u);
    EXPECT_EQ(suggestions[0].barcode, "6001");
    EXPECT_EQ(suggestions[1].name, "");
    EXPECT_EQ(suggestions[1].brand, "Leaf");
    EXPECT_EQ(service.requests().back().query.queryItemValue("q", QUrl::FullyDecoded).toStdString(), " te ");
}

TEST_F(SaleRecordsTest, WithoutASessionNothingIsSent) {
    runTask(auth->clearSession());
    try {
        runTask(repository->externalProductInfo("6001"));
        FAIL() << "expected a failure";
    } catch (const NelvoApiException& error) {
        EXPECT_EQ(error.message().toStdString(), "No authenticated session is available.");
        // No answer was ever received, so the exception has no status code.
        EXPECT_FALSE(error.statusCode());
    }
    EXPECT_THROW(runTask(remote->refundSale(SaleRefundRequest::create("sale-1", "x", Json::array()))),
                 NelvoApiException);
    // Covers both calls above: the missing session is noticed before a request leaves the client.
    EXPECT_TRUE(service.requests().empty());
}

}  // namespace
}  // namespace nelvo
