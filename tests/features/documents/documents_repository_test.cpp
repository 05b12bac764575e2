/*
 * Exercises the documents repository together with its local database, a fake service and a clock
 * that the tests move by hand. A change is staged as a local document plus a command in the
 * outbox; it is pushed at once when the last argument is true, or later by syncPendingCommands.
 * The acknowledgement then decides whether the command ends as acked, rejected or retry, and
 * whether the local document takes over the service's copy. Tests steer the answers with
 * setOutcome for a command type or service.script for a whole response, and advance the clock to
 * get past back-off waits.
 */
#include "documents_service_fixture.h"

#include "core/errors/nelvo_api_exception.h"
#include "features/documents/data/documents_sync_step.h"
#include "features/documents/domain/services/document_sync_marks.h"
#include "features/documents/presentation/controllers/documents_actions.h"
#include "features/documents/presentation/controllers/documents_search_source.h"
#include "features/shell/data/local_table_search_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace nelvo {
namespace {

using test::runTask;

// Two units at 10 make a total of 20. The underscored key is meant for the device alone: it shapes
// the local number and is taken out of the command's payload before queueing.
Json quotationInput() {
    return Json{{"document_type", "quotation"},
                {"store_id", "store-1"},
                {"_local_number_prefix", "QT"},
                {"lines", Json::array({{{"quantity", 2}, {"unit_price", 10}}})}};
}

// One unit at 120, so a receipt of 150 overpays this invoice and one of 50 pays part of it.
Json invoiceInput() {
    return Json{{"document_type", "invoice"},
                {"store_id", "store-1"},
                {"lines", Json::array({{{"quantity", 1}, {"unit_price", 120}}})}};
}

class DocumentsRepositoryTest : public test::DocumentsServiceTest {
protected:
    // Reads the rows whatever their status, so acked and rejected commands stay visible to the
    // tests. Just the columns copied here are filled; other envelope fields, such as the
    // idempotency key, keep their defaults and must not be checked through this helper.
    std::vector<DocumentCommandEnvelope> outbox() {
        return runTask(database->read([this](SqlConnection& c) {
            std::vector<DocumentCommandEnvelope> rows;
            for (const auto& row : database->documentCommandOutboxEntries().select(c, {}, {}, std::nullopt)) {
                DocumentCommandEnvelope e;
                e.id = row.id;
                e.aggregateLocalId = row.aggregateLocalId;
                e.aggregateServerId = row.aggregateServerId;
                e.commandType = row.commandType;
                e.payload = Json::parse(row.payloadJson);
                e.status = row.status;
                e.retries = row.retries;
                e.errorMessage = row.errorMessage;
                rows.push_back(e);
            }
            return rows;
        }));
    }
    // Flattens the recorded push requests into one list in sending order. A command sent twice
    // counts twice, and so does an attempt that was answered with an error, which lets tests count
    // attempts rather than successes. Clearing the service's requests resets it.
    std::vector<Json> pushedCommands() {
        std::vector<Json> commands;
        for (const test::FakeRequest& request : service.requestsTo("POST", "/sync/commands/push")) {
            const Json body = request.json();
            for (const Json& command : body.at("commands")) {
                commands.push_back(command);
            }
        }
        return commands;
    }
};

TEST_F(DocumentsRepositoryTest, AQuotationCreatedOfflineIsQueuedWithOneCommandAndALocalNumber) {
    const CommercialDocumentRecord staged = runTask(repository->createDocument(quotationInput(), false));
    // The number joins the prefix from the input with the first eight characters of the local id
    // in upper case: abcdef01-4000-8000-000000000000 gives ABCDEF01.
    EXPECT_EQ(staged.documentNumber, "LOCAL-QT-ABCDEF01");
    EXPECT_EQ(
        queryValue<std::string>("SELECT sync_status FROM documents_local_entries WHERE id = ?", staged.id),
        "queued");
    const auto commands = outbox();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].commandType, "create_quotation");
    EXPECT_EQ(commands[0].aggregateLocalId, staged.id);
    // The service has not seen the document yet, so the command can name it by its local id alone.
    EXPECT_FALSE(commands[0].aggregateServerId);
    EXPECT_FALSE(commands[0].payload.contains("_local_number_prefix"));
    EXPECT_EQ(commands[0].payload.at("document_type"), "quotation");
    EXPECT_EQ(staged.currencyCode, "SDG");  // no cached settings, no session currency
    EXPECT_TRUE(service.requestsTo("POST", "/sync/commands/push").empty());
}

TEST_F(DocumentsRepositoryTest, AnAcceptedCreateReturnsTheServicesCopyUnderTheSameLocalId) {
    const CommercialDocumentRecord saved = runTask(repository->createDocument(quotationInput(), true));
    // Searching backwards from position 0 tests whether the text starts with QT-. The service's
    // number has taken the place of the LOCAL- one.
    EXPECT_EQ(saved.documentNumber.rfind("QT-", 0), 0u) << saved.documentNumber;
    EXPECT_EQ(saved.total, 20);
    // The returned record carries the service's id, but the local row keeps the id it was staged
    // under. The mapping between the two is what lets later reads by either id reach the same row.
    EXPECT_EQ(runTask(local->localIdForDocument(saved.id)), "abcdef01-4000-8000-000000000000");
    EXPECT_EQ(commandStatus("create_quotation"), "acked");
    EXPECT_EQ(queryValue<std::string>("SELECT sync_status FROM documents_local_entries WHERE id = ?",
                                      "abcdef01-4000-8000-000000000000"),
              "synced");
    // Read locally by its service id from now on.
    service.clearRequests();
    EXPECT_EQ(runTask(repository->document(saved.id)).documentNumber, saved.documentNumber);
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(DocumentsRepositoryTest, AReceiptOfAnOfflineInvoiceGoesWithTheIdItsCreateReceivedInTheSameRun) {
    const CommercialDocumentRecord invoice = runTask(repository->createDocument(invoiceInput(), false));
    const CommercialDocumentRecord receipt =
        runTask(repository->createReceipt(invoice.id, Json{{"amount_paid", 150}}, false));
    EXPECT_EQ(receipt.documentType, "receipt");
    // Both projections and the receipt's command were staged together.
    const auto paid = runTask(local->readDocument(invoice.id));
    // The invoice total is 120, so 150 overpays it by 30. The paid amount is kept in full, while
    // the remaining balance stops at 0 instead of becoming -30.
    EXPECT_EQ(paid->amountPaid, 150);
    EXPECT_EQ(paid->remainingBalance, 0);
    EXPECT_EQ(paid->paymentStatus, "paid");
    // Position 1 is the receipt's command, staged after the invoice's create. It has no server id
    // to name until that create is acknowledged.
    EXPECT_FALSE(outbox().at(1).aggregateServerId);

    const auto acks = runTask(repository->syncPendingCommands(std::string("store-1")));
    ASSERT_EQ(acks.size(), 2u);
    const std::vector<Json> pushed = pushedCommands();
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_EQ(pushed[1].at("command_type"), "post_receipt");
    // The id from the first acknowledgement is filled into the second command within the run, so
    // one sync is enough for both. The payload still names the invoice by its local id.
    EXPECT_EQ(pushed[1].at("aggregate_server_id"), acks[0].aggregateServerId.value());
    EXPECT_EQ(pushed[1].at("payload").at("source_document_local_id"), invoice.id);
    EXPECT_EQ(commandStatus("post_receipt"), "acked");
}

TEST_F(DocumentsRepositoryTest, AReceiptWaitsWhileItsInvoicesCreateCouldNotBeSent) {
    const CommercialDocumentRecord invoice = runTask(repository->createDocument(invoiceInput(), false));
    runTask(repository->createReceipt(invoice.id, Json{{"amount_paid", 50}}, false));
    // Scripted for a single push, so the create fails once and the later run reaches the fake
    // service's normal answer.
    service.script("POST", "/sync/commands/push", test::FakeResponse::json(503, Json{{"message", "Down."}}));

    EXPECT_TRUE(runTask(repository->syncPendingCommands(std::nullopt)).empty());
    // The receipt was held back, not sent and refused. Being held costs it nothing: below, the
    // create has moved to retry with one failure, while the receipt is still queued with none.
    EXPECT_EQ(pushedCommands().size(), 1u);
    const auto commands = outbox();
    EXPECT_EQ(commands[0].status, "retry");
    EXPECT_EQ(commands[0].retries, 1);
    EXPECT_EQ(commands[1].status, "queued");
    EXPECT_EQ(commands[1].retries, 0);

    clock.advance(std::chrono::minutes(1));  // past the failed create's back-off
    EXPECT_EQ(runTask(repository->syncPendingCommands(std::nullopt)).size(), 2u);
    EXPECT_EQ(commandStatus("post_receipt"), "acked");
}

TEST_F(DocumentsRepositoryTest, ANetworkFailureKeepsTheStagedRecordAndRetriesLater) {
    // A broken connection is not an answer from the service, so the create does not throw even
    // though it was asked to push. The caller gets the staged record, and the command waits with
    // the error text for another attempt.
    service.script("POST", "/sync/commands/push", test::FakeResponse::cutOffMidAnswer());
    const CommercialDocumentRecord staged = runTask(repository->createDocument(quotationInput(), true));
    EXPECT_EQ(staged.documentNumber, "LOCAL-QT-ABCDEF01");
    const auto commands = outbox();
    EXPECT_EQ(commands[0].status, "retry");
    EXPECT_EQ(commands[0].retries, 1);
    ASSERT_TRUE(commands[0].errorMessage);
    EXPECT_FALSE(commands[0].errorMessage->empty());
}

TEST_F(DocumentsRepositoryTest, ARejectionFailsTheActionAndMarksTheDocumentRejected) {
    const CommercialDocumentRecord invoice = runTask(repository->createDocument(invoiceInput(), true));
    // The outcome applies to the transition alone, so the create above has already been accepted
    // and the invoice has a service id.
    setOutcome("transition_document",
               Json{{"server_status", "rejected"},
                    {"errors", {{"status", Json::array({"Cannot cancel a paid invoice."})}}}});
    try {
        runTask(repository->transitionDocument(invoice.id, Json{{"action", "cancel"}}, true));
        FAIL() << "a rejection reaches the caller";
    } catch (const NelvoApiException& error) {
        EXPECT_EQ(error.statusCode(), 422);
        EXPECT_EQ(error.code(), "document_command_rejected");
        // The outcome has no message of its own, so the text comes from the entry under its errors
        // object.
        EXPECT_EQ(error.message(), "Cannot cancel a paid invoice.");
    }
    EXPECT_EQ(commandStatus("transition_document"), "rejected");
    const std::string localId = "abcdef01-4000-8000-000000000000";
    EXPECT_EQ(
        queryValue<std::int64_t>(
            "SELECT conflict_detected FROM document_sync_state_entries WHERE document_local_id = ?", localId),
        1);
    const auto stored = runTask(local->readDocument(localId));
    EXPECT_EQ(stored->status, "cancelled");  // the refused change stays visible
    // A rejected command is not waiting to be sent any more, so the document must stop showing as
    // pending. The reason stays in its metadata, where the next reader can find it.
    EXPECT_EQ(stored->metadata.at("pending_sync"), false);
    EXPECT_EQ(stored->metadata.at("sync_error"), "Cannot cancel a paid invoice.");
}

TEST_F(DocumentsRepositoryTest, OtherStatusesRetryAndAnAcceptanceWithoutTheDocumentKeepsTheStagedOne) {
    // A status that is neither accepted nor rejected is treated as not yet decided: the call
    // returns the staged document instead of throwing, and the command is retried with the
    // service's message as its error.
    setOutcome("create_quotation", Json{{"server_status", "queued_for_review"}, {"message", "Later."}});
    const CommercialDocumentRecord staged = runTask(repository->createDocument(quotationInput(), true));
    EXPECT_EQ(staged.documentNumber, "LOCAL-QT-ABCDEF01");
    EXPECT_EQ(outbox()[0].status, "retry");
    EXPECT_EQ(outbox()[0].errorMessage, "Later.");

    // The service accepts but leaves its document out of the answer, so there is no copy to store
    // and the staged one, with its local number, has to stay.
    setOutcome("create_quotation", Json{{"server_status", "accepted"}, {"omit_data", true}});
    clock.advance(std::chrono::minutes(1));
    EXPECT_EQ(runTask(repository->syncPendingCommands(std::nullopt)).size(), 1u);
    EXPECT_EQ(outbox()[0].status, "acked");
    const auto kept = runTask(local->readDocument(staged.id));
    EXPECT_EQ(kept->documentNumber, "LOCAL-QT-ABCDEF01");
    // Mapped to its service id: the service's copy is found as this one, not stored twice.
    const std::string serverId = serviceRecords().back().at("id");
    runTask(repository->document(serverId));
    EXPECT_EQ(queryValue<std::int64_t>("SELECT count(*) FROM documents_local_entries WHERE store_id = ?",
                                       std::string("store-1")),
              1);
}

TEST_F(DocumentsRepositoryTest, TwoPushesStartedTogetherSendEachCommandOnce) {
    runTask(repository->createDocument(quotationInput(), false));
    runTask(repository->createDocument(invoiceInput(), false));
    // Both syncs are created before either is run to its end. The second must find nothing left to
    // send and return an empty list, not a repeat of the first one's acknowledgements; otherwise
    // commands could go out twice.
    auto first = repository->syncPendingCommands(std::nullopt);
    auto second = repository->syncPendingCommands(std::nullopt);
    EXPECT_EQ(runTask(std::move(first)).size(), 2u);
    EXPECT_TRUE(runTask(std::move(second)).empty());
    EXPECT_EQ(pushedCommands().size(), 2u);
}

TEST_F(DocumentsRepositoryTest, TheSyncPassStepPushesAndCountsTheAcknowledgements) {
    runTask(repository->createDocument(quotationInput(), false));
    runTask(repository->createDocument(invoiceInput(), false));
    DocumentsSyncStep step(repository);
    EXPECT_EQ(runTask(step.syncPendingCommands(std::string("store-1"))), 2);
    // The acknowledged commands are no longer pending, so a repeated pass counts 0.
    EXPECT_EQ(runTask(step.syncPendingCommands(std::string("store-1"))), 0);
}

TEST_F(DocumentsRepositoryTest, ListsAreLocalFirstAndADocumentOnlyTheServiceKnowsIsFetchedOnce) {
    addServiceDocument(Json{{"id", "srv-1"}, {"store_id", "store-1"}, {"document_number", "INV-1"}});
    addServiceDocument(Json{{"id", "srv-2"}, {"store_id", "store-1"}, {"document_number", "INV-2"}});
    DocumentListQuery query;
    query.storeId = "store-1";
    // No documents are stored for this store yet, so the first list goes to the service and its
    // two results are kept. A document added there afterwards does not change the list, because
    // the stored rows now answer.
    EXPECT_EQ(runTask(repository->documents(query)).size(), 2u);
    addServiceDocument(Json{{"id", "srv-3"}, {"store_id", "store-1"}, {"document_number", "INV-3"}});
    EXPECT_EQ(runTask(repository->documents(query)).size(), 2u);  // the local list answers
    EXPECT_EQ(service.requestsTo("GET", "/documents").size(), 1u);

    // This one belongs to another store, so the list above cannot have brought it in. Its first
    // read must go to the service by id; the second finds the stored copy.
    addServiceDocument(Json{{"id", "srv-9"}, {"store_id", "store-2"}, {"document_number", "INV-9"}});
    EXPECT_EQ(runTask(repository->document("srv-9")).documentNumber, "INV-9");
    EXPECT_EQ(runTask(repository->document("srv-9")).documentNumber, "INV-9");
    EXPECT_EQ(service.requestsTo("GET", "/documents/srv-9").size(), 1u);
}

TEST_F(DocumentsRepositoryTest, CommandsHeldBehindAFailingOneNeverKeepOtherDocumentsWaiting) {
    const CommercialDocumentRecord stuck = runTask(repository->createDocument(invoiceInput(), false));
    // Sixty is more than the 50 commands a run sends. If commands held behind the stuck create
    // used up places in the run, the quotation staged last would not get its turn.
    for (int i = 0; i < 60; ++i) {
        runTask(repository->logPrint(stuck.id, Json{{"action_type", "printed"}}, false));
    }
    const CommercialDocumentRecord other = runTask(repository->createDocument(quotationInput(), false));
    setOutcome("create_invoice", Json{{"server_status", "under_review"}, {"message", "Held for review."}});

    runTask(repository->syncPendingCommands(std::string("store-1")));
    EXPECT_EQ(commandStatus("create_quotation"), "acked");
    const std::vector<Json> pushed = pushedCommands();
    ASSERT_EQ(pushed.size(), 2u);  // the stuck document's first command, then the other's
    EXPECT_EQ(pushed[1].at("aggregate_local_id"), other.id);
    // The sixty held commands are still queued rather than in retry, so the failure of the create
    // was not charged to them.
    EXPECT_EQ(queryValue<std::int64_t>(
                  "SELECT count(*) FROM document_command_outbox_entries WHERE status = 'queued' AND "
                  "command_type = ?",
                  std::string("log_print")),
              60);

    // Once the first command goes through, the held ones follow in order, 50 a run.
    setOutcome("create_invoice", Json{{"server_status", "accepted"}});
    clock.advance(std::chrono::minutes(1));
    // There are 61 commands waiting: the create and sixty prints. This run sends the create and 49
    // prints, which leaves 11 for the next.
    EXPECT_EQ(runTask(repository->syncPendingCommands(std::string("store-1"))).size(), 50u);
    EXPECT_EQ(runTask(repository->syncPendingCommands(std::string("store-1"))).size(), 11u);
}

TEST_F(DocumentsRepositoryTest, HeldCommandsWaitTheirBackOffAndEveryDocumentGetsItsTurn) {
    // Quotations stay undecided for the whole test, so they keep returning to retry, while the one
    // invoice staged last can be accepted as soon as it is sent.
    setOutcome("create_quotation", Json{{"server_status", "under_review"}, {"message", "Held for review."}});
    for (int i = 0; i < 55; ++i) {
        runTask(repository->createDocument(quotationInput(), false));
    }
    const CommercialDocumentRecord last = runTask(repository->createDocument(invoiceInput(), false));
    // Counts how often a document's commands were pushed. A command without the key yields an
    // empty text and so does not match.
    const auto pushesOf = [this](const std::string& localId) {
        const std::vector<Json> pushed = pushedCommands();
        return std::count_if(pushed.begin(), pushed.end(), [&](const Json& command) {
            return command.value("aggregate_local_id", "") == localId;
        });
    };

    // The first run spends its 50 on the oldest quotations; the next one, a second later, passes
    // over them while they wait and sends the others.
    runTask(repository->syncPendingCommands(std::string("store-1")));
    EXPECT_EQ(pushedCommands().size(), 50u);
    clock.advance(std::chrono::seconds(1));
    runTask(repository->syncPendingCommands(std::string("store-1")));
    // The 50 from before plus the five remaining quotations and the invoice make 56.
    EXPECT_EQ(pushedCommands().size(), 56u);
    EXPECT_EQ(pushesOf(last.id), 1);
    EXPECT_EQ(commandStatus("create_invoice"), "acked");

    // Nothing is sent again before its wait is over, and the wait grows with the failures.
    runTask(repository->syncPendingCommands(std::string("store-1")));
    EXPECT_EQ(pushedCommands().size(), 56u);
    // Counted from the first run at 0 s, this one is at 6 s: the first fifty have now waited 6 s
    // after one failure and fill the whole run, 56 + 50 = 106.
    clock.advance(std::chrono::seconds(5));
    runTask(repository->syncPendingCommands(std::string("store-1")));
    EXPECT_EQ(pushedCommands().size(), 106u);
    // Now at 12 s, the first fifty have again waited 6 s, which was enough after one failure but
    // is not after two. Just the five quotations from the run at 1 s go out, 106 + 5 = 111.
    clock.advance(std::chrono::seconds(6));
    runTask(repository->syncPendingCommands(std::string("store-1")));
    EXPECT_EQ(pushedCommands().size(), 111u);  // the five quotations that failed once, 6 s ago
    // At 22 s the fifty are due again and take up the run's 50 places, 111 + 50 = 161.
    clock.advance(std::chrono::seconds(10));
    runTask(repository->syncPendingCommands(std::string("store-1")));
    EXPECT_EQ(pushedCommands().size(), 161u);  // the first fifty, 16 s after their second failure
}

TEST_F(DocumentsRepositoryTest, AnAcceptanceWhileLaterChangesWaitKeepsThoseChangesUntilTheyAreSent) {
    const CommercialDocumentRecord invoice = runTask(repository->createDocument(invoiceInput(), false));
    runTask(repository->updateDocument(invoice.id, Json{{"title", "Roofing order"}}, false));
    // The create can succeed while the update behind it does not, which leaves the service with a
    // copy that lacks the new title.
    setOutcome("update_document", Json{{"server_status", "under_review"}});

    runTask(repository->syncPendingCommands(std::string("store-1")));
    EXPECT_EQ(commandStatus("create_invoice"), "acked");
    const auto kept = runTask(local->readDocument(invoice.id));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->title, "Roofing order");  // not the service's copy without the title
    // The create is acked, yet the document still counts as pending because its update is
    // unsettled. Clearing the mark now would hide a change that the service does not have.
    EXPECT_TRUE(isDocumentPendingSync(*kept));
    EXPECT_EQ(
        queryValue<std::string>("SELECT sync_status FROM documents_local_entries WHERE id = ?", invoice.id),
        "queued");
    // Mapped to its server id, so the waiting update is sent with it.
    const std::string serverId = serviceRecords().back().at("id");
    EXPECT_EQ(runTask(local->serverIdForLocalDocument(invoice.id)), serverId);
    // The update was staged before the server id existed, so the id must have been added when the
    // command was sent, after the create's acknowledgement in the same run.
    EXPECT_EQ(pushedCommands().back().at("aggregate_server_id"), serverId);

    setOutcome("update_document", Json{{"server_status", "accepted"}});
    clock.advance(std::chrono::minutes(1));
    runTask(repository->syncPendingCommands(std::string("store-1")));
    const auto synced = runTask(local->readDocument(invoice.id));
    // With no later change waiting, the pending mark can go, and the title is now the one the
    // service accepted.
    EXPECT_EQ(synced->title, "Roofing order");
    EXPECT_FALSE(isDocumentPendingSync(*synced));
}

TEST_F(DocumentsRepositoryTest, ANewerCopyInTheListDropsStaleLinesAndTheNextReadFetchesTheDocument) {
    const auto serviceLine = [](const char* id, const char* description) {
        return Json{{"id", id}, {"description", description}, {"quantity", 1}, {"unit_price", 10}};
    };
    addServiceDocument(Json{{"id", "srv-1"},
                            {"store_id", "store-1"},
                            {"document_type", "invoice"},
                            {"document_number", "INV-1"},
                            {"updated_at", "2026-01-05T10:00:00Z"},
                            {"metadata", {{"version_no", 1}}},
                            {"lines", Json::array({serviceLine("l-1", "Cement")})}});
    // This first read fetches the whole document and stores it with its line, giving the later
    // steps a local copy that can become stale.
    EXPECT_EQ(runTask(repository->document("srv-1")).lines.at(0).description, "Cement");
    DocumentListQuery query;
    query.storeId = "store-1";

    // The same version in a list changes nothing: the stored lines answer.
    service.clearRequests();
    runTask(repository->refreshDocuments(query));
    EXPECT_EQ(runTask(repository->document("srv-1")).lines.at(0).description, "Cement");
    EXPECT_TRUE(service.requestsTo("GET", "/documents/srv-1").empty());

    // Another till changed it: the list's newer copy (here without lines, as lists often are).
    struct Change {
        const char* name;
        Json version;
        const char* updatedAt;
    };
    // The order matters, because the record is carried from one round to the next. The first round
    // raises the version from 1 to 2 with the time unchanged; the second keeps version 2 and moves
    // the time alone, so each sign of a newer copy is tested by itself.
    const std::vector<Change> changes{{"a higher version", 2, "2026-01-05T10:00:00Z"},
                                      {"a later update time", 2, "2026-01-06T08:30:00Z"}};
    int n = 0;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // The text differs by round (Timber 1, Timber 2), so a line left over from the round
        // before cannot pass for the new one.
        const std::string fresh = "Timber " + std::to_string(++n);
        Json& record = serviceRecords().back();
        record["metadata"]["version_no"] = change.version;
        record["updated_at"] = change.updatedAt;
        record["lines"] = Json::array({serviceLine("l-2", fresh.c_str())});
        record["total"] = 10;
        // The lines are erased from a copy, so the list answer lacks them while the service's own
        // record keeps them for the read by id that follows.
        service.script("GET", "/documents", test::FakeResponse::ok(Json{{"data", Json::array({[&] {
                                                                             Json listed = record;
                                                                             listed.erase("lines");
                                                                             return listed;
                                                                         }()})}}));
        runTask(repository->refreshDocuments(query));
        // Cleared after the refresh, so the counts below cover just the reads of the document.
        service.clearRequests();
        EXPECT_EQ(runTask(repository->document("srv-1")).lines.at(0).description, fresh);
        EXPECT_EQ(service.requestsTo("GET", "/documents/srv-1").size(), 1u);
        // Fetched whole once: read locally again afterwards.
        EXPECT_EQ(runTask(repository->document("srv-1")).lines.at(0).description, fresh);
        EXPECT_EQ(service.requestsTo("GET", "/documents/srv-1").size(), 1u);
    }
}

TEST_F(DocumentsRepositoryTest, AStaleDocumentReadWhileTheServiceIsDownGivesTheListsCopy) {
    addServiceDocument(Json{{"id", "srv-1"},
                            {"store_id", "store-1"},
                            {"document_number", "INV-1"},
                            {"metadata", {{"version_no", 1}}},
                            {"lines", Json::array({{{"id", "l-1"}, {"description", "Cement"}}})}});
    runTask(repository->document("srv-1"));
    serviceRecords().back()["metadata"]["version_no"] = 2;
    serviceRecords().back()["lines"] = Json::array({{{"id", "l-2"}, {"description", "Timber"}}});
    DocumentListQuery query;
    query.storeId = "store-1";
    // The list is not scripted here, so its copy of version 2 comes with the new line and is
    // stored as the newer state.
    runTask(repository->refreshDocuments(query));
    for (int attempt = 0; attempt < 4; ++attempt) {  // the client tries a GET more than once
        service.script("GET", "/documents/srv-1", test::FakeResponse::json(503, Json{{"message", "Down."}}));
    }
    // The document is marked stale, so the read tries the service first. When that fails it falls
    // back to what the list stored instead of throwing, and the old Cement line must not come
    // back.
    EXPECT_EQ(runTask(repository->document("srv-1")).lines.at(0).description, "Timber");
}

TEST_F(DocumentsRepositoryTest, ARefusedCreateShowsWhyAndIsSentAgainAsANewDocumentOnceEdited) {
    Json input = invoiceInput();
    // Not a date, so the service refuses the create and the document exists on the device alone.
    input["due_date"] = "next friday";
    try {
        runTask(repository->createDocument(input, true));
        FAIL() << "the refusal reaches the caller";
    } catch (const NelvoApiException& error) {
        EXPECT_EQ(error.message(), "The due date must be a date in the form YYYY-MM-DD.");
    }
    const std::string localId = "abcdef01-4000-8000-000000000000";
    const CommercialDocumentRecord refused = runTask(repository->document(localId));
    EXPECT_FALSE(isDocumentPendingSync(refused));
    EXPECT_EQ(documentSyncFailure(refused), "The due date must be a date in the form YYYY-MM-DD.");
    // Separates a refused create from a refused change to an existing document. The next edit
    // depends on it: here there is nothing at the service to update.
    EXPECT_TRUE(documentRefusedBeforeCreated(refused));

    Json edited = invoiceInput();
    edited.erase("document_type");  // the editor sends no type when editing
    edited["due_date"] = "2026-07-03";
    const CommercialDocumentRecord sent = runTask(repository->updateDocument(localId, edited, true));
    // The edit goes out as a create, not as update_document, because the service has no such
    // document. The type missing from the edit is supplied from the stored document, as the
    // payload shows.
    EXPECT_EQ(pushedCommands().back().at("command_type"), "create_invoice");
    EXPECT_EQ(pushedCommands().back().at("payload").at("document_type"), "invoice");
    EXPECT_EQ(sent.documentNumber.rfind("INV-", 0), 0u) << sent.documentNumber;
    EXPECT_FALSE(documentSyncFailure(sent));
    EXPECT_FALSE(isDocumentPendingSync(sent));
    // The new service id is attached to the local id of the refused attempt, so the correction
    // leaves one document and not two.
    EXPECT_EQ(runTask(local->localIdForDocument(sent.id)), localId);
}

TEST_F(DocumentsRepositoryTest,
       DiscardingARefusedChangeRemovesANeverCreatedDocumentOrRestoresTheServicesCopy) {
    Json input = invoiceInput();
    input["due_date"] = "soon";
    EXPECT_THROW(runTask(repository->createDocument(input, true)), NelvoApiException);
    const std::string neverCreated = "abcdef01-4000-8000-000000000000";
    // False means that nothing is left to show: the service has no copy to restore, so the local
    // document is removed. For a document that the service knows, the same call returns true.
    EXPECT_FALSE(runTask(repository->discardRefusedChange(neverCreated)));
    EXPECT_FALSE(runTask(local->readDocument(neverCreated)));

    const CommercialDocumentRecord invoice = runTask(repository->createDocument(invoiceInput(), true));
    setOutcome("transition_document", Json{{"server_status", "rejected"}, {"message", "Paid already."}});
    EXPECT_THROW(runTask(repository->transitionDocument(invoice.id, Json{{"action", "cancel"}}, true)),
                 NelvoApiException);
    // The refused cancellation is still shown until it is discarded.
    EXPECT_EQ(runTask(repository->document(invoice.id)).status, "cancelled");
    EXPECT_TRUE(runTask(repository->discardRefusedChange(invoice.id)));
    const CommercialDocumentRecord restored = runTask(repository->document(invoice.id));
    // The service did not apply the cancellation, so its copy still has the status from before,
    // and restoring it also clears the failure mark.
    EXPECT_EQ(restored.status, "draft");
    EXPECT_FALSE(documentSyncFailure(restored));
}

TEST_F(DocumentsRepositoryTest, AStoreWithoutLocalDocumentsIsFilledFromTheServicesFirstPageOnce) {
    addServiceDocument(Json{{"id", "srv-1"}, {"store_id", "store-1"}, {"document_number", "INV-1"}});
    addServiceDocument(Json{{"id", "srv-2"}, {"store_id", "store-1"}, {"document_number", "QT-2"}});
    DocumentListQuery query;
    query.storeId = "store-1";
    EXPECT_TRUE(runTask(repository->fillFromServiceWhenEmpty(query)));
    EXPECT_EQ(runTask(local->countDocuments(query)), 2);
    // The store has documents now, so the call reports that it filled nothing and sends no second
    // request, as the count below confirms.
    EXPECT_FALSE(runTask(repository->fillFromServiceWhenEmpty(query)));
    EXPECT_EQ(service.requestsTo("GET", "/documents").size(), 1u);
}

TEST_F(DocumentsRepositoryTest, ACommandSentAgainAfterALostAnswerIsAppliedOnce) {
    runTask(repository->createDocument(invoiceInput(), false));
    const std::vector<DocumentCommandEnvelope> queued = runTask(local->pendingCommands(std::nullopt));
    ASSERT_EQ(queued.size(), 1u);
    const std::size_t before = serviceRecords().size();
    // Pushed straight through the remote source, so the outbox does not learn of the answer and
    // the very same envelopes can be sent again, as after a lost response.
    const auto first = runTask(remote->pushCommands(queued));
    const auto again = runTask(remote->pushCommands(queued));
    // The count grows by one for two pushes, and the repeat is answered with the acknowledgement
    // and server id of the first, so a client that missed it still learns the result.
    EXPECT_EQ(serviceRecords().size(), before + 1);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].aggregateServerId, first[0].aggregateServerId);
    EXPECT_EQ(again[0].id, first[0].id);
}

TEST_F(DocumentsRepositoryTest, TheGlobalSearchFindsTheServicesDocumentsOnAnEmptyDevice) {
    addServiceDocument(Json{{"id", "srv-1"},
                            {"store_id", "store-1"},
                            {"document_type", "invoice"},
                            {"status", "sent"},
                            {"document_number", "INV-0777"}});
    // Joins a search of the local table with the repository, which can fill an empty store from
    // the service. Both get the store id through a callback instead of a fixed value.
    DocumentsSearchSource source(std::make_shared<LocalTableSearchSource>(
                                     SearchRecordKind::commercialDocument, localDocumentSearchTable(),
                                     database, [] { return std::string("store-1"); }),
                                 repository, [] { return std::string("store-1"); });
    // The device holds no documents, so this search has to bring in the service's list before it
    // can match. The lower-case text finds INV-0777, so case is ignored.
    const std::vector<SearchRecordFields> found = runTask(source.matchTake(QStringLiteral("inv-0777"), 5));
    ASSERT_EQ(found.size(), 1u);
    // Asked once per store: later keystrokes read the device alone.
    runTask(source.matchTake(QStringLiteral("inv"), 5));
    EXPECT_EQ(service.requestsTo("GET", "/documents").size(), 1u);
}

}  // namespace
}  // namespace nelvo
