/*
 * Runs the document actions in a provider container over the fixture's repository and its service,
 * and checks which of the list, summary and detail providers each action makes stale. A test first
 * loads the providers, so that a later loading state can come only from the action, then clears or
 * scripts the service's requests, acts, and reads the providers again. Offline runs differ by one
 * flag that has to be set before SetUp hands it to the container.
 */
#include "documents_service_fixture.h"

#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "features/documents/data/documents_providers.h"
#include "features/documents/presentation/controllers/documents_actions.h"
#include "features/documents/presentation/controllers/documents_view_providers.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "platform/preferences_store_provider.h"
#include "settings/presentation/doc_type_settings_controller.h"
#include "shell/view_refreshers.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

class DocumentsActionsTest : public test::DocumentsServiceTest {
protected:
    void SetUp() override {
        // The base goes first because the overrides below pass on the fixture's repository as it
        // stands at that moment.
        DocumentsServiceTest::SetUp();
        container.overrideWithValue(documentsRepositoryProvider, repository);
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("store-1"));
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
        container.overrideWithValue(isOfflineProvider, offline);
        container.overrideWithValue(
            preferencesStoreProvider,
            std::static_pointer_cast<PreferencesStore>(std::make_shared<InMemoryPreferencesStore>()));
    }
    std::shared_ptr<DocumentsActions> actions() { return container.read(documentsActionsProvider); }
    // Reads both lists once, so an invalidation shows as a rebuild on the next read.
    void loadLists() {
        runTask(container.future(documentsProvider));
        runTask(container.future(documentSummaryProvider));
    }
    // Reading an invalidated provider starts its rebuild, which has not finished when read
    // returns, so isLoading tells a stale provider from a settled one.
    bool rebuilding(const auto& provider) { return container.read(provider).isLoading(); }

    bool offline = false;
    ProviderContainer container;
};

class OfflineDocumentsActionsTest : public DocumentsActionsTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the flag is set by the time the
    // offline override is made.
    OfflineDocumentsActionsTest() { offline = true; }
};

TEST_F(OfflineDocumentsActionsTest, AnOfflineReceiptReloadsOnlyTheLocalListAndBothDetails) {
    const CommercialDocumentRecord invoice = runTask(repository->createDocument(
        Json{{"store_id", "store-1"}, {"lines", Json::array({{{"quantity", 1}, {"unit_price", 9}}})}},
        false));
    loadLists();
    runTask(container.future(documentDetailProvider(invoice.id)));
    // Dropping the requests made so far lets the empty check below speak for the receipt alone.
    service.clearRequests();

    const CommercialDocumentRecord receipt =
        runTask(actions()->createReceipt(invoice.id, Json{{"amount_paid", 4}}));
    EXPECT_TRUE(isDocumentPendingSync(receipt));
    EXPECT_TRUE(service.requests().empty()) << "nothing is sent while offline";
    EXPECT_TRUE(rebuilding(documentsProvider));
    EXPECT_FALSE(rebuilding(documentSummaryProvider));
    EXPECT_TRUE(rebuilding(documentDetailProvider(invoice.id)));
    const auto shown = runTask(container.future(documentsProvider));
    // The invoice and its receipt; the 4 paid on the receipt then shows as the invoice's own
    // amountPaid.
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(runTask(container.future(documentDetailProvider(invoice.id))).amountPaid, 4);
}

TEST_F(OfflineDocumentsActionsTest, TheLocalNumberTakesThePrefixOfTheDocumentTypeSettings) {
    runTask(container.future(docTypeSettingsProvider));
    // Each create takes three ids: the document's, its command's and the idempotency key.
    EXPECT_EQ(runTask(actions()->createDocument(Json::object())).documentNumber, "LOCAL-INV-ABCDEF01");
    // The first create used ids 01 to 03, so this one starts at 04 and the one after the prefix
    // change at 07.
    EXPECT_EQ(runTask(actions()->createDocument(Json{{"document_type", "delivery_note"}})).documentNumber,
              "LOCAL-DN-ABCDEF04");
    // The prefix is given in lower case and appears as BILL in the next number.
    runTask(container.notifier(docTypeSettingsProvider)->setPrefix("invoice", "bill"));
    EXPECT_EQ(runTask(actions()->createDocument(Json::object())).documentNumber, "LOCAL-BILL-ABCDEF07");
}

TEST_F(DocumentsActionsTest, AChangeAcceptedAtOncePullsTheListAgainAndReloadsTheSummary) {
    loadLists();
    service.clearRequests();
    const CommercialDocumentRecord saved =
        runTask(actions()->createDocument(Json{{"document_type", "quotation"}, {"store_id", "store-1"}}));
    EXPECT_FALSE(isDocumentPendingSync(saved));
    // The requests were cleared after loading, so this one GET is the pull that follows the
    // accepted create.
    EXPECT_EQ(service.requestsTo("GET", "/documents").size(), 1u);
    EXPECT_TRUE(rebuilding(documentsProvider));
    EXPECT_TRUE(rebuilding(documentSummaryProvider));
}

TEST_F(DocumentsActionsTest, ASavedChangeWhoseReloadFailsIsNoFailedSave) {
    loadLists();
    for (int i = 0; i < 5; ++i) {  // the client tries a GET again on its own
        service.script("GET", "/documents", test::FakeResponse::json(500, Json{{"message", "Down."}}));
    }
    const CommercialDocumentRecord saved = runTask(actions()->createDocument(Json{{"store_id", "store-1"}}));
    // rfind with position 0 can match only at the start, so this is a prefix test. The INV- number
    // shows that the save's result came through although the pull after it failed.
    EXPECT_EQ(saved.documentNumber.rfind("INV-", 0), 0u);
    EXPECT_TRUE(rebuilding(documentsProvider));
    EXPECT_TRUE(rebuilding(documentSummaryProvider));
}

TEST_F(DocumentsActionsTest, TheSearchTextReloadsTheListButNotTheSummary) {
    loadLists();
    container.notifier(documentSearchProvider)->set("INV");
    EXPECT_TRUE(rebuilding(documentsProvider));
    EXPECT_FALSE(rebuilding(documentSummaryProvider));
    container.notifier(documentCustomerFilterProvider)->set(std::optional<std::string>("c-1"));
    // The summary was settled a moment ago, so its loading state comes from the customer filter
    // and not from the search text.
    EXPECT_TRUE(rebuilding(documentSummaryProvider));
}

TEST_F(DocumentsActionsTest, WithoutAStoreTheListsAreEmptyAndTheServiceIsNotAsked) {
    // The fixture's container already names store-1, so this test builds one of its own over the
    // same repository and service.
    ProviderContainer storeless;
    storeless.overrideWithValue(documentsRepositoryProvider, repository);
    storeless.overrideWithValue(activeStoreIdProvider, std::optional<std::string>(""));
    storeless.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
    EXPECT_TRUE(runTask(storeless.future(documentsProvider)).empty());
    EXPECT_FALSE(runTask(storeless.future(documentSummaryProvider)));
    EXPECT_TRUE(service.requestsTo("GET", "/documents").empty());
}

TEST_F(DocumentsActionsTest, TheTopBarRefreshOfTheDocumentsPagePullsItsFirstPage) {
    // The document is put on the service side, so finding it in the local store below shows that
    // the refresh fetched and saved it.
    addServiceDocument(Json{{"id", "srv-1"}, {"store_id", "store-1"}, {"document_number", "INV-1"}});
    QObject owner;
    ASSERT_TRUE(runViewRefresher(ViewRefreshTarget::documents, {container, nullptr}, &owner));
    // Done once the page is stored: nothing of the refresh outlives the test.
    for (int i = 0; i < 300 && !runTask(local->readDocument("srv-1")); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(service.requestsTo("GET", "/documents").size(), 1u);
    EXPECT_TRUE(runTask(local->readDocument("srv-1")));
}

}  // namespace
}  // namespace nelvo
