/*
 * Runs a product event reporter against a scripted fake service and checks when the first receipt
 * of a tenant is posted. The fixture joins the service, one API client and a preferences file in a
 * temporary folder. startReporter puts a new store over that same file into the fixture, so
 * calling it twice in a test plays a restart. The tests then count the posts that reached the
 * service and look for the flag a successful report leaves in the preferences.
 */
#include "core/product_events/product_event_reporter.h"
#include "core/network/nelvo_api_client.h"
#include "core/product_events/product_event_sender.h"
#include "core/providers/printing_foundation_hooks.h"
#include "fake_service.h"
#include "platform/preferences_store.h"
#include "run_task.h"
#include "temp_dir.h"

#include <QTest>

namespace nelvo {
namespace {

// The defaults describe a session that does report, so a test can spoil a single condition, such
// as the code or the scope, and know what stopped the event.
AppSession tenantSession(std::string code = "ACME", std::string scope = "tenant") {
    AppSession session;
    session.token = "tok";
    session.scope = std::move(scope);
    session.tenant = TenantContextSnapshot{.id = "t1", .code = std::move(code), .name = "Acme"};
    return session;
}

class ProductEventReporterTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // The service has to be listening before its base URL goes into the client options below.
        ASSERT_TRUE(service.start());
        HttpClientOptions options;
        options.baseUrl = QUrl(service.baseUrl());
        client = std::make_shared<NelvoApiClient>(HttpClient::create(options));
    }

    // A reporter as after a start of the application: a fresh store over the same file.
    std::shared_ptr<ProductEventReporter> startReporter() {
        // The fixture's pointer is replaced too, so a later check through `preferences` reads the
        // store of the latest reporter.
        preferences = std::make_shared<QSettingsPreferencesStore>(filePath("preferences.ini"));
        return std::make_shared<ProductEventReporter>(apiProductEventSender(client), preferences);
    }
    std::size_t eventsPosted() const { return service.requestsTo("POST", "/analytics/events").size(); }

    test::FakeService service;
    std::shared_ptr<NelvoApiClient> client;
    std::shared_ptr<PreferencesStore> preferences;
};

TEST_F(ProductEventReporterTest, TwoQuickReceiptsSendOneEventAndNoneAfterASuccessAlsoAfterARestart) {
    service.script("POST", "/analytics/events", test::FakeResponse::json(201, Json{{"ok", true}}).after(200));
    auto reporter = startReporter();
    auto first = reporter->firstReceipt(tenantSession(), "thermal");
    auto second = reporter->firstReceipt(tenantSession(), "a4");
    // The second task is run to its end first, yet the post must carry "thermal": the report begun
    // first is the one that is sent.
    test::runTask(std::move(second));
    test::runTask(std::move(first));
    ASSERT_EQ(eventsPosted(), 1u);
    const test::FakeRequest& posted = service.requestsTo("POST", "/analytics/events")[0];
    EXPECT_EQ(posted.json(), (Json{{"event", "first_receipt"}, {"properties", {{"format", "thermal"}}}}));
    EXPECT_EQ(posted.header("authorization"), "Bearer tok");
    EXPECT_EQ(posted.header("x-tenant-code"), "ACME");
    EXPECT_EQ(preferences->getString("product_events.first_receipt.ACME"), QStringLiteral("true"));

    test::runTask(reporter->firstReceipt(tenantSession(), "thermal"));
    reporter = startReporter();
    test::runTask(reporter->firstReceipt(tenantSession(), "thermal"));
    EXPECT_EQ(eventsPosted(), 1u);

    test::runTask(reporter->firstReceipt(tenantSession("OTHER"), "a4"));
    EXPECT_EQ(eventsPosted(), 2u) << "each tenant has its own flag";
}

TEST_F(ProductEventReporterTest, AFailedReportIsTriedAgainNextTime) {
    service.script("POST", "/analytics/events", test::FakeResponse::json(500, Json::object()));
    auto reporter = startReporter();
    test::runTask(reporter->firstReceipt(tenantSession(), "thermal"));
    // A flag stored after the 500 would silence the next call, and the event would be lost for
    // good.
    EXPECT_FALSE(preferences->contains("product_events.first_receipt.ACME"));
    test::runTask(reporter->firstReceipt(tenantSession(), "thermal"));
    // Two posts for two calls also show that a call does not repeat a failed post by itself.
    EXPECT_EQ(eventsPosted(), 2u);
    EXPECT_EQ(preferences->getString("product_events.first_receipt.ACME"), QStringLiteral("true"));
}

TEST_F(ProductEventReporterTest, OnlyATenantSessionWithACodeReports) {
    auto reporter = startReporter();
    AppSession withoutTenant = tenantSession();
    withoutTenant.tenant.reset();
    test::runTask(reporter->firstReceipt(std::nullopt, "thermal"));
    test::runTask(reporter->firstReceipt(tenantSession("ACME", "platform"), "thermal"));
    test::runTask(reporter->firstReceipt(tenantSession(""), "thermal"));
    test::runTask(reporter->firstReceipt(withoutTenant, "thermal"));
    EXPECT_EQ(eventsPosted(), 0u);
    // Wider than the count above: no route at all may be asked.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(ProductEventReporterTest, ThePrintHookStartsTheReportWithoutWaiting) {
    service.script("POST", "/analytics/events", test::FakeResponse::json(201, Json::object()).after(100));
    auto reporter = startReporter();
    const AfterPrintHook hook = firstReceiptAfterPrintHook(reporter);
    hook(tenantSession(), "a4");
    EXPECT_EQ(eventsPosted(), 0u) << "returned before the answer";
    // The flag follows a successful post, so once it is there the request list has the entry that
    // at(0) reads below.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return preferences->contains("product_events.first_receipt.ACME"); }, 5000));
    EXPECT_EQ(service.requestsTo("POST", "/analytics/events").at(0).json()["properties"]["format"], "a4");
}

}  // namespace
}  // namespace nelvo
