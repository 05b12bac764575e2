/*
 * Drives DocumentsLocalDataSource against a real database file in a temporary directory, with a
 * hand-moved clock and counted ids so that results repeat. Records built from service-style JSON
 * go in as fetches, list refreshes or device edits, and are checked through the source's own reads
 * and through SQL on its tables. The tests hold it to a few rules: a refresh does not overwrite a
 * queued edit, a failed write leaves nothing behind, and pages, counts and searches agree with the
 * whole list. Commands pass through status changes whose order relative to the document writes
 * matters.
 */
#include "features/documents/data/datasources/documents_local_data_source.h"
#include "database/search/local_search_query.h"
#include "features/documents/data/documents_providers.h"  // IWYU pragma: keep

#include "fixed_clock.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace nelvo {
namespace {

using test::runTask;

CommercialDocumentRecord documentFrom(const std::string& json) {
    return CommercialDocumentRecord::fromApi(Json::parse(json));
}

// Ids derive from the document's, so "srv-1" with two lines gets number INV-srv-1, lines srv-1-l0
// and srv-1-l1 and activity srv-1-a. With lines at 0 the array is still present but empty, which
// stands for a document known to have no lines.
CommercialDocumentRecord serviceDocument(const std::string& id, const std::string& title, int lines = 1) {
    Json json = {{"id", id},
                 {"store_id", "s1"},
                 {"document_type", "invoice"},
                 {"status", "issued"},
                 {"document_number", "INV-" + id},
                 {"title", title},
                 {"metadata", {{"version_no", 1}}}};
    json["lines"] = Json::array();
    for (int i = 0; i < lines; ++i) {
        json["lines"].push_back({{"id", id + "-l" + std::to_string(i)}, {"position", i}, {"quantity", 3}});
    }
    json["activities"] = Json::array({{{"id", id + "-a"}, {"event_type", "created"}}});
    return CommercialDocumentRecord::fromApi(json);
}

class DocumentsLocalDataSourceTest : public test::TempDirTest {
protected:
    void SetUp() override {
        // path() belongs to the temporary directory, so the base must set that up before the
        // database file is named.
        TempDirTest::SetUp();
        file_.emplace(path());
        db_ = file_->open();
        // The id source counts up from id-1, which keeps local ids predictable and distinct within
        // a test.
        source_.emplace(db_, clock_, [this] { return "id-" + std::to_string(++ids_); });
    }
    template <class T>
    T read(const std::string& sql, const std::string& parameter) {
        // The lambda may capture by reference because runTask waits for the read to finish.
        // value() throws on an empty result, so a missing row fails the test and does not pass as
        // a zero or an empty text.
        return runTask(db_->read([&](SqlConnection& c) { return c.queryValue<T>(sql, parameter); })).value();
    }
    std::int64_t count(const std::string& table, const std::string& localId) {
        // A table name cannot be bound as a parameter, so it is joined into the SQL and callers
        // pass literals; the local id is bound.
        return read<std::int64_t>("SELECT count(*) FROM " + table + " WHERE document_local_id = ?", localId);
    }
    DocumentCommandEnvelope command(const std::string& id, const std::string& localId) {
        DocumentCommandEnvelope envelope;
        envelope.id = id;
        envelope.aggregateLocalId = localId;
        envelope.commandType = "update_document";
        // The key follows from the id, so commands with different ids never clash by accident. The
        // staging test relies on this form to build a clash on purpose.
        envelope.idempotencyKey = "key-" + id;
        envelope.payload = {{"n", id}};
        return envelope;
    }
    std::vector<std::string> pendingIds(std::optional<std::string> storeId) {
        std::vector<std::string> ids;
        for (const DocumentCommandEnvelope& e : runTask(source_->pendingCommands(std::move(storeId)))) {
            ids.push_back(e.id);
        }
        return ids;
    }

    // Members are destroyed in reverse order, so the source goes before the database handle, the
    // handle before its file, and the clock outlives them all. Keep this order when adding
    // members.
    test::FixedClock clock_;
    std::optional<test::TestDatabaseFile> file_;
    std::shared_ptr<AppDatabase> db_;
    std::optional<DocumentsLocalDataSource> source_;
    int ids_ = 0;
};

TEST_F(DocumentsLocalDataSourceTest, ListRefreshKeepsDetailRowsAndAFetchReplacesThem) {
    // The flag true marks a full fetch, whose lines and activities replace the stored detail rows;
    // compare the list refresh below.
    runTask(source_->upsertDocument(serviceDocument("srv-1", "Alpha", 2), true));
    const std::string localId = *runTask(source_->localIdForDocument("srv-1"));
    EXPECT_EQ(count("document_lines_local_entries", localId), 2);
    // The quantity arrives as the integer 3 and is stored as the text of a floating-point number.
    EXPECT_EQ(read<std::string>(
                  "SELECT quantity_text FROM document_lines_local_entries WHERE document_local_id = ? "
                  "ORDER BY position LIMIT 1",
                  localId),
              "3.0");

    // The refreshed payload claims five lines, yet the two detail rows stay while the title
    // changes from Alpha to Beta. Were the payload trusted for lines, an opened document would
    // change its lines without being fetched.
    runTask(source_->upsertDocuments({serviceDocument("srv-1", "Beta", 5)}));
    EXPECT_EQ(count("document_lines_local_entries", localId), 2);
    auto stored = runTask(source_->readDocument("srv-1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->title, "Beta");
    EXPECT_EQ(stored->lines.size(), 2u);  // the detail rows win over the refreshed payload

    // A fetch with an empty line array is a statement that no lines remain, so both rows go. Its
    // single activity is stored as usual.
    runTask(source_->upsertDocument(serviceDocument("srv-1", "Gamma", 0), true));
    EXPECT_EQ(count("document_lines_local_entries", localId), 0);
    // The same document is read by its server id above and by its local id here; readDocument
    // accepts either.
    stored = runTask(source_->readDocument(localId));
    EXPECT_TRUE(stored->lines.empty());
    EXPECT_EQ(stored->activities.size(), 1u);
    EXPECT_EQ(runTask(source_->serverIdForLocalDocument(localId)), "srv-1");
    // Three writes of srv-1 have passed by now, and they must share one identity row.
    EXPECT_EQ(read<std::int64_t>("SELECT count(*) FROM document_server_identity_entries WHERE server_id = ?",
                                 "srv-1"),
              1);
}

TEST_F(DocumentsLocalDataSourceTest, AQueuedEditSurvivesARefreshUntilItsAcknowledgementIsWritten) {
    runTask(source_->upsertDocument(serviceDocument("srv-1", "Service", 1), true));
    const std::string localId = *runTask(source_->localIdForDocument("srv-1"));
    CommercialDocumentRecord edit = serviceDocument("srv-1", "Edited locally", 3);
    // The server id ties the edit to the stored document, so it replaces the title and the lines
    // under the same local id. The queued status, with its command, is what holds off the
    // refreshes that follow.
    runTask(source_->upsertLocalProjection(edit, localId, true, "queued", {.serverId = "srv-1"}));
    runTask(source_->queueCommand(command("cmd-1", localId)));

    // Both kinds of refresh are tried, the list copy and the full fetch, since each has its own
    // way of overwriting an edit. Neither may touch the title, the three lines or the status.
    runTask(source_->upsertDocuments({serviceDocument("srv-1", "Stale list copy")}));
    runTask(source_->upsertDocument(serviceDocument("srv-1", "Stale fetch"), true));
    auto stored = runTask(source_->readDocument(localId));
    EXPECT_EQ(stored->title, "Edited locally");
    EXPECT_EQ(stored->lines.size(), 3u);
    EXPECT_EQ(read<std::string>("SELECT sync_status FROM documents_local_entries WHERE id = ?", localId),
              "queued");

    // The push took the command and the service accepted it with its record.
    runTask(source_->updateCommandStatus("cmd-1", std::nullopt, 0, "sending"));
    // The accepted record is written while the command is still marked sending. This write has to
    // get through where a refresh would be held back, because it carries the answer to that very
    // command.
    runTask(source_->upsertLocalProjection(serviceDocument("srv-1", "Accepted"), localId, true, "synced",
                                           {.serverId = "srv-1"}));
    runTask(source_->updateCommandStatus("cmd-1", std::nullopt, 0, "acked"));
    EXPECT_EQ(runTask(source_->readDocument(localId))->title, "Accepted");
    // With the command acknowledged nothing is pending for the document, so an ordinary list
    // refresh takes effect again.
    runTask(source_->upsertDocuments({serviceDocument("srv-1", "Later list copy")}));
    EXPECT_EQ(runTask(source_->readDocument(localId))->title, "Later list copy");
}

TEST_F(DocumentsLocalDataSourceTest, TwoLocalCopiesOfOneServerDocumentMergeIntoTheOneOwningCommands) {
    // Created offline, its create command queued.
    const std::string deviceId = "device-doc";
    // No server id is given, as the service has not yet answered for this document; it is known by
    // the device's id alone.
    runTask(source_->upsertLocalProjection(documentFrom(R"({"id": "device-doc", "store_id": "s1",
        "document_number": "LOCAL-1", "status": "draft"})"),
                                           deviceId, true, "queued"));
    runTask(source_->queueCommand(command("cmd-create", deviceId)));
    runTask(source_->updateCommandStatus("cmd-create", std::nullopt, 0, "sending"));
    // A list refresh stores the service's copy under a new local id before the acknowledgement.
    runTask(source_->upsertDocuments({serviceDocument("srv-9", "From the list")}));
    const std::string listCopy = *runTask(source_->localIdForDocument("srv-9"));
    ASSERT_NE(listCopy, deviceId);

    // The acknowledgement maps the device's id to the same server id.
    const std::string kept = runTask(source_->upsertLocalProjection(
        serviceDocument("srv-9", "Accepted"), deviceId, true, "synced", {.serverId = "srv-9"}));
    EXPECT_EQ(kept, deviceId);
    EXPECT_EQ(runTask(source_->localIdForDocument("srv-9")), deviceId);
    // The other copy has to disappear together with its sync state, or the list would show the
    // document twice.
    EXPECT_EQ(runTask(source_->readDocument(listCopy)), std::nullopt);
    EXPECT_EQ(count("document_sync_state_entries", listCopy), 0);
    // Later refreshes land on the kept id.
    runTask(source_->updateCommandStatus("cmd-create", std::nullopt, 0, "acked"));
    runTask(source_->upsertDocuments({serviceDocument("srv-9", "Refreshed")}));
    EXPECT_EQ(runTask(source_->readDocument(deviceId))->title, "Refreshed");
    // Counting by server id catches a leftover copy under some third local id, which the lookups
    // above would not show.
    EXPECT_EQ(read<std::int64_t>("SELECT count(*) FROM documents_local_entries WHERE server_id = ?", "srv-9"),
              1);
}

TEST_F(DocumentsLocalDataSourceTest, ARelationListedUnderBothDocumentsKeepsBothRows) {
    const char* relation = R"({"id": "rel-1", "relation_type": "converted",
        "source_document": {"id": "srv-q"}, "target_document": {"id": "srv-i"}})";
    CommercialDocumentRecord quotation = serviceDocument("srv-q", "Quote");
    quotation.outgoingRelations = {DocumentRelationRecord::fromApi(Json::parse(relation))};
    CommercialDocumentRecord invoice = serviceDocument("srv-i", "Invoice");
    invoice.incomingRelations = {DocumentRelationRecord::fromApi(Json::parse(relation))};
    // Each document is stored with its own view of rel-1: outgoing for the quotation, incoming for
    // the invoice. If the relation's server id alone identified a row, storing the invoice would
    // take the quotation's row away.
    runTask(source_->upsertDocument(quotation, true));
    runTask(source_->upsertDocument(invoice, true));
    EXPECT_EQ(runTask(source_->readDocument("srv-q"))->outgoingRelations.at(0).targetDocument->id, "srv-i");
    EXPECT_EQ(runTask(source_->readDocument("srv-i"))->incomingRelations.at(0).sourceDocument->id, "srv-q");
    EXPECT_EQ(read<std::int64_t>("SELECT count(*) FROM document_relations_local_entries WHERE server_id = ?",
                                 "rel-1"),
              2);
}

TEST_F(DocumentsLocalDataSourceTest, AFailedStepPutsEveryRowOfTheWriteBack) {
    runTask(source_->upsertDocument(serviceDocument("srv-1", "Original", 2), true));
    const std::string localId = *runTask(source_->localIdForDocument("srv-1"));
    // A second document whose line id is already taken by the first one's line.
    CommercialDocumentRecord clash = serviceDocument("srv-1", "Clashing", 0);
    // Both lines carry the id srv-1-l0, so they cannot both be stored and the write throws.
    clash.lines = {DocumentLineRecord::fromApi(Json{{"id", "srv-1-l0"}}),
                   DocumentLineRecord::fromApi(Json{{"id", "srv-1-l0"}})};
    EXPECT_ANY_THROW(
        runTask(source_->upsertLocalProjection(clash, localId, true, "queued", {.serverId = "srv-1"})));
    // The title, the lines and the sync status live in different tables, so checking all three
    // shows that the whole write was undone and not just the step that failed.
    const auto stored = runTask(source_->readDocument(localId));
    EXPECT_EQ(stored->title, "Original");
    EXPECT_EQ(stored->lines.size(), 2u);
    EXPECT_EQ(read<std::string>(
                  "SELECT sync_status FROM document_sync_state_entries WHERE document_local_id = ?", localId),
              "synced");
}

TEST_F(DocumentsLocalDataSourceTest, ListReadsFilterSearchAndOrderAsTheListShowsThem) {
    // The extra text holds JSON members without the outer braces. Its store_id wins over the
    // default s1, which is how d5 ends up in s2; id, type and status are set afterwards for each
    // record.
    auto doc = [](const std::string& id, const char* extra) {
        Json json = Json::parse(std::string("{") + extra + "}");
        json["id"] = id;
        json["store_id"] = json.value("store_id", "s1");
        json["document_type"] = "invoice";
        json["status"] = "issued";
        return CommercialDocumentRecord::fromApi(json);
    };
    runTask(source_->upsertDocuments({
        doc("d1", R"("document_number": "inv-7", "document_date": "2025-01-02", "updated_at": "2025-01-01")"),
        doc("d2", R"("document_number": "INV-8", "document_date": "2025-01-02", "updated_at": "2025-01-05")"),
        doc("d3", R"("title": "Alpha", "reference_number": "Beta", "branch_id": "b1")"),
        doc("d4", R"("customer": {"name": "Zoë Ñandú"}, "document_date": "2024-12-01")"),
        doc("d5", R"("store_id": "s2", "document_number": "inv-7")"),
    }));
    auto ids = [&](DocumentListQuery query) {
        std::vector<std::string> found;
        for (const auto& record : runTask(source_->readDocuments(std::move(query)))) {
            found.push_back(record.id);
        }
        return found;
    };
    using V = std::vector<std::string>;
    // d2 and d1 share a date and d2 was updated later, so it leads. d4 is dated a month earlier,
    // and d3 has no date and comes last.
    EXPECT_EQ(ids({.storeId = "s1"}), (V{"d2", "d1", "d4", "d3"}));
    EXPECT_EQ(ids({.storeId = "s1", .branchId = ""}), (V{"d2", "d1", "d4", "d3"}));
    EXPECT_EQ(ids({.storeId = "s1", .branchId = "b1"}), V{"d3"});
    // The search is trimmed and its case folded, so it finds inv-7. d5 has the same number but
    // belongs to s2 and stays out.
    EXPECT_EQ(ids({.storeId = "s1", .search = " INV-7 "}), V{"d1"});
    EXPECT_EQ(ids({.storeId = "s1", .search = "inv"}), (V{"d2", "d1"}));
    // The fields are searched as one text joined by spaces: title Alpha and reference Beta give
    // "alpha beta", where "a b" spans the two.
    EXPECT_EQ(ids({.storeId = "s1", .search = "a b"}), V{"d3"});
    // Folding has to cover letters beyond ASCII, which SQLite's built-in lower() leaves alone.
    EXPECT_EQ(ids({.storeId = "s1", .search = "ZOË ñ"}), V{"d4"});
    EXPECT_EQ(ids({.storeId = "s1", .search = "nothing"}), V{});
    EXPECT_EQ(runTask(source_->readDocument("unknown")), std::nullopt);
    EXPECT_EQ(runTask(source_->localIdForDocument("unknown")), std::nullopt);
}

// Pages of two, walked to the end, give the whole list in its order for every kind of query: equal
// dates settled by update time and then local id, undated documents last, a search SQL decides and
// one with letters SQLite does not fold.
TEST_F(DocumentsLocalDataSourceTest, PagesWalkTheWholeListInItsOrderAndCountIt) {
    std::vector<CommercialDocumentRecord> records;
    for (int n = 0; n < 11; ++n) {
        Json json = {{"id", "p" + std::to_string(n)},
                     {"store_id", "s1"},
                     {"document_type", "invoice"},
                     {"status", "issued"},
                     {"document_number", "INV-" + std::to_string(n)},
                     {"customer", {{"name", n % 2 == 0 ? "Zoë" : "Amos"}}}};
        // p3 and p7 stay undated. p0, p1, p2, p4 and p5 share 2025-03-01, and p6, p8, p9 and p10
        // get the 1st, 3rd, 4th and 5th of February.
        if (n % 4 != 3) {
            json["document_date"] = n < 6 ? "2025-03-01" : "2025-02-0" + std::to_string(n - 5);
        }
        // Among the equal dates p2 and p5 also share the update time 2025-03-03, and p1 and p4
        // share 2025-03-02, so the local id alone settles those pairs. Without such ties a cursor
        // that ignored the last sort key would still pass.
        json["updated_at"] = n % 3 == 0 ? "2025-03-05" : "2025-03-0" + std::to_string(1 + n % 3);
        if (n % 3 == 0) {
            json["branch_id"] = "b1";
        }
        records.push_back(CommercialDocumentRecord::fromApi(json));
    }
    runTask(source_->upsertDocuments(records));

    auto ids = [](const std::vector<CommercialDocumentRecord>& found) {
        std::vector<std::string> out;
        for (const auto& record : found) {
            out.push_back(record.id);
        }
        return out;
    };
    // The searches cover plain letters, letters beyond ASCII, a branch filter, and cases with no
    // match. "inv-1" finds two documents, INV-1 and INV-10, which fill exactly one page.
    const std::vector<DocumentListQuery> queries{
        {.storeId = "s1"},
        {.storeId = "s1", .search = "inv-1"},
        {.storeId = "s1", .search = "amos"},
        {.storeId = "s1", .search = "ZOË"},
        {.storeId = "s1", .search = "nothing"},
        {.storeId = "s1", .branchId = "b1", .search = "inv"},
        {.storeId = "s1", .branchId = "b1", .search = "zo"},
        {.storeId = "s1", .branchId = "b2", .search = "inv"},
        {.storeId = "s2", .search = "inv"},
    };
    for (const DocumentListQuery& query : queries) {
        SCOPED_TRACE(query.search + " in " + query.storeId + " " + query.branchId.value_or(""));
        const std::vector<std::string> whole = ids(runTask(source_->readDocuments(query)));
        std::vector<std::string> paged;
        std::optional<DocumentPageCursor> after;
        int pages = 0;
        // The first read has no cursor, and the body runs at least once, so an empty result is
        // checked as well.
        do {
            const DocumentListPage page = runTask(source_->readDocumentPage(query, after, 2));
            ASSERT_LE(page.documents.size(), 2u);
            const std::vector<std::string> got = ids(page.documents);
            paged.insert(paged.end(), got.begin(), got.end());
            after = page.next;
            // Eleven documents in pages of two need six reads; the cap turns a cursor that never
            // ends into a failure instead of an endless loop.
            ASSERT_LT(++pages, 20);
        } while (after);
        EXPECT_EQ(paged, whole);
        EXPECT_EQ(runTask(source_->countDocuments(query)), std::int64_t(whole.size()));
    }
    // Undated documents come after every dated one, also across a page boundary.
    const std::vector<std::string> all = ids(runTask(source_->readDocuments({.storeId = "s1"})));
    ASSERT_EQ(all.size(), 11u);
    std::vector<std::string> last(all.end() - 2, all.end());
    // Sorting makes this a check of which documents come last; their order between themselves is
    // covered by comparing the pages with the whole list.
    std::sort(last.begin(), last.end());
    EXPECT_EQ(last, (std::vector<std::string>{"p3", "p7"}));
}

// The search keeps the store's search texts between keystrokes: each must follow every write of
// the documents table and belong to the store asked for.
TEST_F(DocumentsLocalDataSourceTest, ASearchFollowsEveryWriteAndEachStoreKeepsItsOwnDocuments) {
    // The month comes from the id's length: a1 gets March, a22 April and a333 May, so a longer id
    // sorts nearer the top. Titles are pasted into the JSON unescaped and must not contain quotes.
    const auto titled = [](const std::string& id, const std::string& store, const std::string& title) {
        return documentFrom(R"({"id": ")" + id + R"(", "store_id": ")" + store +
                            R"(", "document_type": "invoice", "status": "issued", "title": ")" + title +
                            R"(", "document_date": "2025-0)" + std::to_string(1 + id.size() % 9) +
                            R"(-01"})");
    };
    const auto found = [&](const std::string& store, const std::string& search) {
        std::vector<std::string> ids;
        for (const auto& record :
             runTask(source_->readDocumentPage({.storeId = store, .search = search}, std::nullopt, 50))
                 .documents) {
            ids.push_back(record.id);
        }
        // Each search is also counted, so a count that lagged behind a write would show up here.
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_EQ(runTask(source_->countDocuments({.storeId = store, .search = search})),
                  std::int64_t(ids.size()))
            << search << " in " << store;
        return ids;
    };
    using V = std::vector<std::string>;
    // Searching both stores right after the first write fills the kept texts, so the writes that
    // follow test whether those texts are brought up to date.
    runTask(source_->upsertDocuments({titled("a1", "s1", "Maize order"), titled("b1", "s2", "Zeta order")}));
    EXPECT_EQ(found("s1", "zeta"), V{});
    EXPECT_EQ(found("s2", "zeta"), V{"b1"});

    runTask(source_->upsertDocuments({titled("a22", "s1", "Zeta delivery")}));
    EXPECT_EQ(found("s1", "zeta"), V{"a22"});
    EXPECT_EQ(found("s1", "order"), V{"a1"});

    // A changed title must drop a1 from "order" and add it to "zeta", where its March date puts it
    // below a22.
    runTask(source_->upsertDocuments({titled("a1", "s1", "Zeta maize")}));
    EXPECT_EQ(found("s1", "order"), V{});
    EXPECT_EQ(found("s1", "zeta"), (V{"a22", "a1"}));
    EXPECT_EQ(found("s2", "zeta"), V{"b1"});
    // The same question again after a search in s2, to show that switching stores does not disturb
    // the answer for s1.
    EXPECT_EQ(found("s1", "zeta"), (V{"a22", "a1"}));

    // A newer date moves a document to the top; paging walks the list in its new order.
    CommercialDocumentRecord moved = titled("a1", "s1", "Zeta maize");
    // The title stays as it was, so this tests order alone: December puts a1 above a333 in May and
    // a22 in April.
    moved.documentDate = DateTime::fromFields(2025, 12, 1, 0, 0, 0, 0, 0, true);
    runTask(source_->upsertDocuments({moved, titled("a333", "s1", "Zeta cement")}));
    EXPECT_EQ(found("s1", "zeta"), (V{"a1", "a333", "a22"}));
    const DocumentListPage first =
        runTask(source_->readDocumentPage({.storeId = "s1", .search = "zeta"}, std::nullopt, 2));
    ASSERT_TRUE(first.next.has_value());
    const DocumentListPage second =
        runTask(source_->readDocumentPage({.storeId = "s1", .search = "zeta"}, first.next, 2));
    ASSERT_EQ(second.documents.size(), 1u);
    EXPECT_EQ(second.documents.front().id, "a22");

    // An edit made on the device goes through the same table.
    const std::string localId = runTask(source_->localIdForDocument("a22")).value();
    // a22 loses the word zeta through a device edit. Search texts that followed only service
    // refreshes would still find it.
    runTask(source_->upsertLocalProjection(titled("a22", "s1", "Delivery"), localId, false, "queued"));
    EXPECT_EQ(found("s1", "zeta"), (V{"a1", "a333"}));
}

// The store's search texts are read a slice per read of the database thread: a search asked between
// slices walks the index and finds what the whole memo finds, also after a write that lands between
// slices and moves documents across the slices' reach.
TEST_F(DocumentsLocalDataSourceTest, ASearchWhileTheSearchTextsAreReadFindsWhatTheWholeMemoFinds) {
    const auto document = [](int n, const std::string& store, const std::string& date) {
        Json json = {{"id", "m" + std::to_string(n)},
                     {"store_id", store},
                     {"document_type", "invoice"},
                     {"status", "issued"},
                     {"document_number", "INV-" + std::to_string(n)},
                     {"title", n % 3 == 0 ? "Cement order" : "Maize order"},
                     {"updated_at", "2025-03-0" + std::to_string(1 + n % 4)},
                     {"customer", {{"name", n % 2 == 0 ? "Zoe" : "Amos"}}}};
        if (!date.empty()) {
            json["document_date"] = date;
        }
        if (n % 5 == 0) {
            json["branch_id"] = "b1";
        }
        return CommercialDocumentRecord::fromApi(json);
    };
    const auto dateOf = [](int n) {
        // Equal dates in runs of four, and every seventh document undated.
        return n % 7 == 3 ? std::string()
                          : "2025-0" + std::to_string(1 + (n / 4) % 9) + "-1" + std::to_string(n % 4);
    };
    std::vector<CommercialDocumentRecord> records;
    for (int n = 0; n < 240; ++n) {
        records.push_back(document(n, "s1", dateOf(n)));
    }
    runTask(source_->upsertDocuments(records));
    // A second source over the same database. It is used for reading here while the writes go
    // through source_, so its answers must reflect changes made by another object.
    DocumentsLocalDataSource sliced(db_, clock_, {}, 1);

    using Answer = std::pair<std::vector<std::string>, std::int64_t>;
    // The first three pages of seven and the count.
    const auto answer = [&](const DocumentListQuery& query) {
        Answer found;
        std::optional<DocumentPageCursor> after;
        for (int page = 0; page < 3; ++page) {
            const DocumentListPage read = runTask(sliced.readDocumentPage(query, after, 7));
            for (const CommercialDocumentRecord& record : read.documents) {
                found.first.push_back(record.id);
            }
            if (!read.next) {
                break;
            }
            after = read.next;
        }
        found.second = runTask(sliced.countDocuments(query));
        return found;
    };
    const std::vector<DocumentListQuery> queries{
        {.storeId = "s1", .search = "inv-"},     {.storeId = "s1", .search = "cement"},
        {.storeId = "s1", .search = "inv-2"},    {.storeId = "s1", .search = "zoe"},
        {.storeId = "s1", .search = "nothing"},  {.storeId = "s1", .branchId = "b1", .search = "order"},
        {.storeId = "s1", .search = "new memo"},
    };

    // The task is kept without waiting for it, so that its slices take turns with the searches
    // below. It is awaited once those have been answered.
    QCoro::Task<void> building = sliced.prepareSearch("s1");
    // Each search lets about one more slice run before it.
    for (int i = 0; i < 20; ++i) {
        // The count must be the full 240 while part of the texts is still unread; an answer from
        // the partial memo would come out lower.
        EXPECT_EQ(runTask(sliced.countDocuments({.storeId = "s1", .search = "inv-"})), 240);
    }
    // Between slices: a document from the middle of the list moves to its top, before where the
    // slices have read; one they have read (among the newest) moves to the end, where they will read
    // it again; a new one lands at the top; one leaves for another store.
    runTask(source_->upsertDocuments({
        [&] {
            CommercialDocumentRecord moved = document(238, "s1", "2026-01-01");
            moved.title = "New memo";
            return moved;
        }(),
        document(35, "s1", "2020-01-01"),
        [&] {
            CommercialDocumentRecord added = document(900, "s1", "2026-02-01");
            added.title = "New memo";
            return added;
        }(),
        document(2, "s2", dateOf(2)),
    }));
    std::vector<Answer> during;
    for (const DocumentListQuery& query : queries) {
        during.push_back(answer(query));
    }
    // Without this guard the memo could already be whole, and the comparison below would set the
    // memo against itself and prove nothing.
    ASSERT_FALSE(building.isReady()) << "the searches above ran before the memo was whole";
    runTask(std::move(building));

    for (std::size_t i = 0; i < queries.size(); ++i) {
        SCOPED_TRACE(queries[i].search + " " + queries[i].branchId.value_or(""));
        EXPECT_EQ(answer(queries[i]), during[i]);
    }
    // Both new titles match, and the February 2026 date of m900 puts it above m238 from January.
    EXPECT_EQ(during.back().first, (std::vector<std::string>{"m900", "m238"}));
    EXPECT_EQ(during[0].second, 240) << "one document left for another store, one came";
}

// A keystroke walks the list index in the list's order: no sort of every match, and only the
// page's rows are read from the table.
TEST_F(DocumentsLocalDataSourceTest, AListKeystrokeReadsTheListIndexInOrderWithoutSorting) {
    std::string plan;
    runTask(db_->read([&](SqlConnection& c) {
        // SQLite returns a query plan as rows whose fourth column, index 3, holds the readable
        // step; the steps are gathered into one text to search.
        SqlStatement statement = c.prepare(
            "EXPLAIN QUERY PLAN SELECT id, document_date, updated_at, payload_json FROM "
            "documents_local_entries "
            "WHERE store_id = ? AND instr(lower(coalesce(\"document_number_local\", '') || ' ' || "
            "coalesce(\"title\", '') || ' ' || coalesce(\"reference_number\", '') || ' ' || "
            "coalesce(\"external_reference\", '') || ' ' || coalesce(json_extract(\"payload_json\", "
            "'$.customer.name'), '')), ?) > 0 ORDER BY document_date DESC, updated_at DESC, id DESC LIMIT "
            "50");
        statement.bindAll(std::string("s1"), std::string("inv"));
        while (statement.step()) {
            plan += statement.columnText(3) + "\n";
        }
        return 0;
    }));
    EXPECT_NE(plan.find("idx_documents_local_list"), std::string::npos) << plan;
    // SQLite reports a separate sort as a temporary B-tree. Its absence shows that the index
    // already delivers the three descending sort keys, so the limit can stop the walk early.
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;

    // The page's rows, picked from the kept search texts, are looked up by rowid, not found by
    // walking the store's index entries.
    plan.clear();
    runTask(db_->read([&](SqlConnection& c) {
        // NOT INDEXED rules out the ordinary indexes but still permits lookups by rowid, which
        // SQLite reports as the integer primary key.
        SqlStatement statement = c.prepare(
            "EXPLAIN QUERY PLAN SELECT rowid, payload_json FROM documents_local_entries NOT INDEXED WHERE "
            "store_id = ? AND branch_id = ? AND rowid IN (?,?,?)");
        statement.bindAll(std::string("s1"), std::string("b1"), 1, 2, 3);
        while (statement.step()) {
            plan += statement.columnText(3) + "\n";
        }
        return 0;
    }));
    EXPECT_NE(plan.find("INTEGER PRIMARY KEY"), std::string::npos) << plan;
}

TEST_F(DocumentsLocalDataSourceTest, OutboxTakesTheOldestPendingCommandsInQueueingOrder) {
    runTask(source_->upsertLocalProjection(serviceDocument("d-s1", "A"), "d-s1", false, "queued"));
    runTask(source_->upsertLocalProjection(documentFrom(R"({"store_id": "s2"})"), "d-s2", false, "queued"));
    for (int i = 0; i < 70; ++i) {
        // Two commands a second: created_at alone cannot order them.
        if (i % 2 == 0) {
            clock_.advance(std::chrono::seconds(1));
        }
        // Commands c0 to c59 belong to the document in s1 and c60 to c69 to the one in s2, more
        // than one batch of 50 can hold.
        runTask(source_->queueCommand(command("c" + std::to_string(i), i < 60 ? "d-s1" : "d-s2")));
    }
    const auto taken = pendingIds(std::nullopt);
    ASSERT_EQ(taken.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(taken[static_cast<std::size_t>(i)], "c" + std::to_string(i));
    }
    EXPECT_EQ(pendingIds(std::string("")).size(), 50u);

    // Acknowledged, rejected and sending commands all leave the pending set, while a retry stays
    // in it whatever its count of attempts. That makes c3 the oldest one left.
    runTask(source_->updateCommandStatus("c0", std::nullopt, 0, "acked"));
    runTask(source_->updateCommandStatus("c1", "Refused.", 0, "rejected"));
    runTask(source_->updateCommandStatus("c2", std::nullopt, 0, "sending"));
    runTask(source_->updateCommandStatus("c3", "timeout", 7, "retry"));
    const auto pending = pendingIds(std::nullopt);
    EXPECT_EQ(pending.front(), "c3");
    EXPECT_EQ(std::count(pending.begin(), pending.end(), "c2"), 0);

    const std::string lastAttempt = read<std::string>(
        "SELECT CAST(last_attempt_at AS TEXT) FROM document_command_outbox_entries WHERE id = ?", "c2");
    // Moving the clock makes a rewritten attempt time visible; the reset has to leave the old one
    // in place.
    clock_.advance(std::chrono::minutes(5));
    runTask(source_->resetStuckSendingCommands());
    const auto restarted = runTask(source_->pendingCommands(std::nullopt));
    // After the reset c2 is pending again and takes its old place before c3, since its place comes
    // from when it was queued and not from the interruption.
    ASSERT_EQ(restarted.at(0).id, "c2");
    EXPECT_EQ(restarted.at(0).status, "retry");
    EXPECT_EQ(restarted.at(0).errorMessage, "Interrupted: app was closed during sync");
    EXPECT_EQ(restarted.at(0).retries, 0);
    EXPECT_EQ(restarted.at(0).payload, (Json{{"n", "c2"}}));
    EXPECT_EQ(
        read<std::string>(
            "SELECT CAST(last_attempt_at AS TEXT) FROM document_command_outbox_entries WHERE id = ?", "c2"),
        lastAttempt);
    // Only the store's documents, and the failed and delivered never again.
    const auto secondStore = pendingIds(std::string("s2"));
    EXPECT_EQ(secondStore.size(), 10u);
    EXPECT_EQ(secondStore.front(), "c60");

    DocumentCommandAckRecord ack;
    ack.id = "c0:accepted:";
    ack.commandId = "c0";
    ack.aggregateLocalId = "d-s1";
    ack.serverStatus = "accepted";
    ack.receivedAt = DateTime::now(clock_);
    runTask(source_->recordCommandAck(ack));
    // The same acknowledgement may arrive twice, and the second recording must not throw. No
    // response was set on it, and it is stored as an empty JSON object.
    runTask(source_->recordCommandAck(ack));
    EXPECT_EQ(
        read<std::string>("SELECT response_json FROM document_command_ack_entries WHERE id = ?", ack.id),
        "{}");
}

TEST_F(DocumentsLocalDataSourceTest, AStagedChangeAndItsCommandAreWrittenTogetherOrNotAtAll) {
    runTask(source_->upsertDocument(serviceDocument("srv-1", "Original", 1), true));
    const std::string localId = *runTask(source_->localIdForDocument("srv-1"));
    runTask(source_->queueCommand(command("cmd-1", localId)));

    // A second command under the first one's idempotency key cannot be queued: the edit goes too.
    DocumentCommandEnvelope clash = command("cmd-2", localId);
    clash.idempotencyKey = "key-cmd-1";
    // The same edit is staged twice, first with the clashing command and then with a valid one, so
    // the command alone decides whether it is kept.
    std::vector<StagedProjection> edit{{serviceDocument("srv-1", "Edited", 3), localId, "srv-1"}};
    EXPECT_ANY_THROW(runTask(source_->stageChange(edit, clash)));
    EXPECT_EQ(runTask(source_->readDocument(localId))->title, "Original");
    // The edit has three lines; the single stored line shows that its detail rows were undone
    // along with the title.
    EXPECT_EQ(count("document_lines_local_entries", localId), 1);

    runTask(source_->stageChange(edit, command("cmd-3", localId)));
    EXPECT_EQ(runTask(source_->readDocument(localId))->title, "Edited");
    EXPECT_EQ(read<std::string>("SELECT sync_status FROM documents_local_entries WHERE id = ?", localId),
              "queued");
    // The refused cmd-2 has left no trace in the outbox. The clock did not move between cmd-1 and
    // cmd-3, so their order does not rest on the creation time.
    EXPECT_EQ(pendingIds(std::nullopt), (std::vector<std::string>{"cmd-1", "cmd-3"}));
}

TEST_F(DocumentsLocalDataSourceTest, TheGlobalSearchFindsDocumentsByNumberTypeAndStatus) {
    runTask(source_->upsertDocuments({serviceDocument("srv-1", "A"), serviceDocument("srv-2", "B")}));
    auto found = [&](const char* text) {
        return runTask(db_->read([&](SqlConnection& c) {
            return searchLocalTable(c, localDocumentSearchTable(), "s1", QString::fromUtf8(text), 10);
        }));
    };
    ASSERT_EQ(found("inv-srv-2").size(), 1u);
    // The row shows the number and the status. The document type can be searched, as "invoice"
    // below shows, without being part of what is displayed.
    EXPECT_EQ(found("inv-srv-2")[0], (LocalSearchRow{QString("INV-srv-2"), QString("issued")}));
    EXPECT_EQ(found("ISSUED").size(), 2u);
    EXPECT_EQ(found("invoice").size(), 2u);
    EXPECT_TRUE(found("quotation").empty());
}

}  // namespace
}  // namespace nelvo
