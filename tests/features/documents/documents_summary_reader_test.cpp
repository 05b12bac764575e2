/*
 * Checks that the sale totals DocumentsSummaryReader returns match a fresh count over
 * pos_sale_entries. Sales are written through the app's own upsert and then changed with plain
 * SQL, and after each round of changes both results are compared store by store. The recount never
 * looks at pos_sale_counts, so a counter that drifted from the rows shows up as a mismatch. The
 * same database file is closed and opened again along the way, so totals must also hold across an
 * open, with and without the counting triggers in place.
 */
#include "features/documents/data/datasources/documents_summary_reader.h"

#include "database/core/sql_statement.h"
#include "features/documents/domain/services/documents_summary_rules.h"
#include "features/sale/data/datasources/pos_sale_rows.h"

#include "run_task.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {
namespace {

using test::runTask;

// What a store's sales count to, counted from every sale's own columns by the summary's rules.
DocumentSummaryCounts recounted(AppDatabase& database, const std::string& storeId) {
    return runTask(database.read([&](SqlConnection& c) {
        DocumentSummaryCounts counts;
        // json_valid keeps json_extract from raising an error on malformed text; a missing
        // payload, or a type of JSON null, gives SQL NULL. Due is stored in major units, so 2.5
        // becomes 250 before the rules see it.
        SqlStatement sales = c.prepare(
            "SELECT CASE WHEN json_valid(remote_payload_json) THEN json_extract(remote_payload_json, "
            "'$.document_type') END, remote_invoice_id IS NOT NULL, invoice_number IS NOT NULL, "
            "CAST(ROUND(due_total * 100) AS INTEGER) FROM pos_sale_entries WHERE store_id = ?");
        sales.bindAll(storeId);
        while (sales.step()) {
            // NULL has to stay apart from an empty text, because the seeded sales include both and
            // columnText alone could not tell them apart.
            const std::optional<std::string> type =
                sales.isNull(0) ? std::nullopt : std::optional<std::string>(sales.columnText(0));
            counts.addSale(saleDocumentType(type, sales.columnInt64(1) != 0, sales.columnInt64(2) != 0),
                           sales.columnInt64(3));
        }
        return counts;
    }));
}

class DocumentsSummaryReaderTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        file.emplace(path());
        database = file->open();
    }

    // Sales of every kind the type and due rules tell apart: the service's type as a text, an
    // empty one, "sale", a number and null; with and without service invoice ids and invoice
    // numbers; nothing due, a minor unit due and more.
    void addSales(AppDatabase& into, int count, const std::string& prefix) {
        const std::vector<std::optional<Json>> types{
            std::nullopt,  Json("quotation"),        Json("sale"),          Json(""),       Json(5),
            Json(nullptr), Json("proforma_invoice"), Json("delivery_note"), Json("receipt")};
        runTask(into.serializedWrite([&](SqlConnection& c) {
            // The fields cycle at different lengths so that traits mix. Sale 9, for instance,
            // belongs to OTHER, has an invoice number and a service id, no payload, and nothing
            // due.
            for (int i = 0; i < count; ++i) {
                PosSaleRecord sale;
                sale.localId = prefix + std::to_string(i);
                sale.localSaleNumber = "SALE-" + sale.localId;
                sale.storeId = i % 5 == 4 ? "OTHER" : "MAIN";
                sale.grandTotalMinor = 1000 + i;
                sale.dueTotalMinor = std::vector<std::int64_t>{0, 1, 250}[std::size_t(i % 3)];
                if (i % 4 == 1) {
                    sale.invoiceNumber = "INV-" + sale.localId;
                }
                if (i % 7 == 2) {
                    sale.remoteInvoiceId = "srv-" + sale.localId;
                }
                if (const std::optional<Json>& type = types[std::size_t(i % int(types.size()))]) {
                    sale.remotePayload = JsonObject(Json{{"document_type", *type}, {"n", i}});
                }
                sale.soldAt =
                    DateTime::fromMillisecondsSinceEpoch(1'781'000'000'000 + std::int64_t(i) * 60'000);
                into.posSaleEntries().upsert(c, saleToCompanion(sale, *sale.soldAt));
            }
        }));
    }

    void expectTotalsAgreeWithARecount() {
        DocumentsSummaryReader reader(database);
        // NONE has no sales, so the reader must return the same counts as a default
        // DocumentSummaryCounts.
        for (const std::string store : {"MAIN", "OTHER", "NONE"}) {
            SCOPED_TRACE(store);
            const DocumentSummaryCounts expected = recounted(*database, store);
            EXPECT_EQ(runTask(reader.sales(store, DateTime::now())).counts, expected);
        }
    }

    // Outlives each database opened from it, which lets a test close the database and open the
    // same file again.
    std::optional<test::TestDatabaseFile> file;
    std::shared_ptr<AppDatabase> database;
};

TEST_F(DocumentsSummaryReaderTest,
       SaleCountersFollowEveryWriteAndAreCountedAgainForAFileWithoutTheirTriggers) {
    addSales(*database, 90, "s");
    expectTotalsAgreeWithARecount();
    // Every fifth sale goes to OTHER, leaving 72 of 90 in MAIN. This keeps the comparison from
    // passing on empty counts.
    EXPECT_GT(recounted(*database, "MAIN").total, 60);

    // Each column the counters depend on changed, sales moved between stores, sales gone, a sale
    // written again with other values.
    runTask(database->serializedWrite([](SqlConnection& c) {
        c.exec(
            "UPDATE pos_sale_entries SET remote_payload_json = '{\"document_type\":\"delivery_note\"}' "
            "WHERE CAST(substr(local_id, 2) AS INTEGER) % 6 = 0");
        // An array is extracted as its JSON text, so the type read here is ["a"], not NULL.
        c.exec(
            "UPDATE pos_sale_entries SET remote_payload_json = '{\"document_type\":[\"a\"]}' WHERE local_id "
            "= 's13'");
        c.exec("UPDATE pos_sale_entries SET invoice_number = NULL WHERE local_id IN ('s1', 's5')");
        c.exec("UPDATE pos_sale_entries SET remote_invoice_id = 'srv' WHERE local_id IN ('s3', 's8')");
        // Rounds to 0 minor units, so s10 (1 due) and s11 (250 due) stop being due; 0.006 below
        // rounds to 1, so s12 starts being due.
        c.exec("UPDATE pos_sale_entries SET due_total = 0.004 WHERE local_id IN ('s10', 's11')");
        c.exec("UPDATE pos_sale_entries SET due_total = 0.006 WHERE local_id = 's12'");
        c.exec("UPDATE pos_sale_entries SET store_id = 'OTHER' WHERE local_id IN ('s20', 's21')");
        // A column the recount does not read: this write must leave the totals alone.
        c.exec("UPDATE pos_sale_entries SET sync_status = 'synced' WHERE local_id = 's22'");
        c.exec("DELETE FROM pos_sale_entries WHERE local_id IN ('s30', 's31', 's34')");
    }));
    // Reuses ids s0 to s11, so these upserts land on existing rows, which must not be counted
    // twice.
    addSales(*database, 12, "s");
    expectTotalsAgreeWithARecount();

    // An older build wrote sales without the triggers, and left totals that are wrong.
    {
        SqlConnection raw = file->connect();
        // The triggers go first, so that deleting s40 leaves its count behind.
        raw.exec("DROP TRIGGER trg_pos_sale_counts_by_type_insert");
        raw.exec("DROP TRIGGER trg_pos_sale_counts_by_type_delete");
        raw.exec("DELETE FROM pos_sale_entries WHERE local_id = 's40'");
        raw.exec("UPDATE pos_sale_counts SET sale_count = sale_count + 9 WHERE kind = 3");
    }
    runTask(database->close());
    database = file->open();
    // Ids with a new prefix are plain inserts, which only count if opening the file restored the
    // insert trigger. The update and delete after them test the other triggers.
    addSales(*database, 95, "t");
    expectTotalsAgreeWithARecount();
    runTask(database->serializedWrite([](SqlConnection& c) {
        c.exec("UPDATE pos_sale_entries SET invoice_number = 'X' WHERE local_id = 't0'");
        c.exec("DELETE FROM pos_sale_entries WHERE local_id = 't1'");
    }));
    expectTotalsAgreeWithARecount();

    // Opened again with its triggers in place, the file keeps the totals they kept.
    runTask(database->close());
    database = file->open();
    expectTotalsAgreeWithARecount();
}

}  // namespace
}  // namespace nelvo
