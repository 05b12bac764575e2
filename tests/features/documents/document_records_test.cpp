/*
 * Checks how document and summary records are built from service JSON, written back to JSON,
 * copied, and turned into column values. JSON text passes through the parser and then fromApi, so
 * the expectations show which inputs are converted, which fall back to a default and which stay
 * unset. Table rows pair an input with its expected result, and the text under test is printed
 * when a row fails. The tests share no state and can run in any order.
 */
#include "features/documents/data/datasources/document_local_json.h"
#include "features/documents/data/datasources/document_row_values.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "features/documents/domain/models/document_summary_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace nelvo {
namespace {

// Starts from text rather than a built Json value, so 2.9 and "2.9" reach fromApi as the number
// and the string the parser makes of them.
CommercialDocumentRecord decode(const char* text) {
    return CommercialDocumentRecord::fromApi(Json::parse(text));
}

// Every field kind against the values the service may send in its place.
TEST(DocumentRecordsTest, DecodingTakesEveryValueKindWithoutFailing) {
    struct Case {
        const char* what;
        const char* json;
        // A function per row lets one row check several fields while another checks a single one.
        std::function<void(const CommercialDocumentRecord&)> check;
    };
    const Case cases[] = {
        {"an empty object", "{}",
         [](const CommercialDocumentRecord& d) {
             EXPECT_EQ(d.id, "");
             EXPECT_EQ(d.status, "");
             // Defaults differ by kind: required text is empty, the currency has a real fallback,
             // numbers are zero, and optional fields stay nullopt. An optional title sent as "" is
             // therefore different from a title that was not sent.
             EXPECT_EQ(d.currencyCode, "USD");
             EXPECT_EQ(d.currencyExponent, 0);
             EXPECT_EQ(d.total, 0.0);
             EXPECT_EQ(d.storeId, std::nullopt);
             EXPECT_EQ(d.documentDate, std::nullopt);
             EXPECT_EQ(d.customer, std::nullopt);
             EXPECT_EQ(d.metadata, Json::object());
             EXPECT_TRUE(d.lines.empty() && d.activities.empty() && d.printLogs.empty());
         }},
        {"currency_code null", R"({"currency_code": null})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.currencyCode, "USD"); }},
        {"store_id 42", R"({"store_id": 42})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.storeId, "42"); }},
        {"an empty title stays", R"({"title": ""})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.title, std::string()); }},
        {"print_count text 3", R"({"print_count": "3"})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.printCount, 3); }},
        {"print_count 2.9", R"({"print_count": 2.9})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.printCount, 2); }},
        {"print_count -2.9", R"({"print_count": -2.9})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.printCount, -2); }},
        {"print_count 1e300", R"({"print_count": 1e300})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.printCount, 0); }},
        {"total with thousands separators", R"({"total": "1,250.00"})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.total, 0.0); }},
        {"total text with blanks", R"({"total": " 12.5 "})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.total, 12.5); }},
        {"total true", R"({"total": true})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.total, 0.0); }},
        {"total beyond a double", R"({"total": "1e999", "subtotal": "-1e999"})",
         [](const CommercialDocumentRecord& d) {
             // Text too large for a double gives 0, not infinity, in either direction. print_count
             // 1e300 is a valid double but beyond an integer, and ends at 0 as well.
             EXPECT_EQ(d.total, 0.0);
             EXPECT_EQ(d.subtotal, 0.0);
         }},
        {"total_minor null falls back to the metadata",
         R"({"total_minor": null, "metadata": {"totals_minor": {"total_minor": 125}}})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.totalMinor, 125); }},
        {"an unusable flat total_minor does not fall back",
         R"({"total_minor": "abc", "metadata": {"totals_minor": {"total_minor": 125}}})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.totalMinor, 0); }},
        {"a top-level totals_minor is not read", R"({"totals_minor": {"total_minor": 125}})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.totalMinor, 0); }},
        {"a customer given as text", R"({"customer": "Ann"})",
         [](const CommercialDocumentRecord& d) {
             // Text in place of an object still yields a customer, with default fields. The
             // assertion must be fatal because the next lines dereference the optional.
             ASSERT_TRUE(d.customer);
             EXPECT_EQ(d.customer->id, "");
             EXPECT_EQ(d.customer->code, std::nullopt);
         }},
        {"code wins over customer_code", R"({"customer": {"code": "C1", "customer_code": "C2"}})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.customer->code, "C1"); }},
        {"customer_code alone", R"({"customer": {"customer_code": "C2"}})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.customer->code, "C2"); }},
        {"lines as an object", R"({"lines": {"id": "l1"}})",
         [](const CommercialDocumentRecord& d) { EXPECT_TRUE(d.lines.empty()); }},
        {"lines holding a null and a number", R"({"lines": [null, 3]})",
         [](const CommercialDocumentRecord& d) {
             // Elements that are no objects are kept as default lines, so the list has as many
             // entries as the service sent. The size check is fatal because the next line indexes
             // the vector.
             ASSERT_EQ(d.lines.size(), 2u);
             EXPECT_EQ(d.lines[0], DocumentLineRecord{});
         }},
        {"a line position as text 1.0", R"({"lines": [{"position": "1.0", "quantity": "2"}]})",
         [](const CommercialDocumentRecord& d) {
             // Integer text must look like an integer: "3" is read as 3 for print_count, but "1.0"
             // gives 0 here. A fractional number such as 2.9 is cut toward zero instead.
             EXPECT_EQ(d.lines.at(0).position, 0);
             EXPECT_EQ(d.lines.at(0).quantity, 2.0);
             EXPECT_EQ(d.lines.at(0).currencyExponent, 0);
         }},
        {"a date alone is local midnight", R"({"document_date": "2025-11-02"})",
         [](const CommercialDocumentRecord& d) {
             EXPECT_EQ(d.documentDate, DateTime::fromFields(2025, 11, 2));
         }},
        {"an offset gives the UTC instant", R"({"document_date": "2025-11-02T09:00:00+03:00"})",
         [](const CommercialDocumentRecord& d) {
             // 09:00 at +03:00 is 06:00 UTC. The final true asks for a UTC value, whereas the date
             // without a time above is compared with a local one.
             EXPECT_EQ(d.documentDate, DateTime::fromFields(2025, 11, 2, 6, 0, 0, 0, 0, true));
         }},
        {"a day-first date", R"({"document_date": "02/11/2025"})",
         [](const CommercialDocumentRecord& d) { EXPECT_EQ(d.documentDate, std::nullopt); }},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message. A fatal assertion returns only from the row's
        // lambda, so the loop still runs the remaining rows.
        SCOPED_TRACE(c.what);
        c.check(decode(c.json));
    }
}

TEST(DocumentRecordsTest, WriteReadWriteGivesTheSameTextAndAnEqualRecord) {
    // The values are mixed on purpose for the checks below: a numeric id, a count as text, one
    // date with an offset and one without, a whole number for a money field, and customer_code
    // instead of code.
    const char* service = R"({
        "id": 7, "store_id": "s1", "document_type": "invoice", "document_number": "INV-7",
        "status": "issued", "currency_code": "MWK", "title": "Alpha",
        "document_date": "2025-11-02T09:00:00+03:00", "due_date": "2025-11-30T10:15:30.123456",
        "print_count": "2", "subtotal": 12, "total": 2.5, "total_minor": 250, "currency_exponent": 2,
        "metadata": {"version_no": 3, "pending_sync": true},
        "customer": {"id": "c1", "name": "Ann", "customer_code": "C-1"},
        "source_document": {"id": "q1", "document_number": "Q-1"},
        "lines": [{"id": "l1", "position": 1, "quantity": 3, "unit_price": 1.25, "metadata": {"k": [1, 2]}}],
        "outgoing_relations": [{"id": "r1", "relation_type": "converted", "target_document": {"id": "d2"}}],
        "activities": [{"id": "a1", "event_type": "created", "actor": {"id": "u1"}}],
        "events": [{"id": "e1", "old_values": {"a": 1}}],
        "status_logs": [{"id": "s1", "to_status": "issued"}],
        "print_logs": [{"id": "p1", "action_type": "printed", "template_version": 4, "print_count_after": 1}]
    })";
    const CommercialDocumentRecord record = decode(service);
    const std::string first = documentJsonText(documentToJson(record));
    const CommercialDocumentRecord reread = CommercialDocumentRecord::fromApi(Json::parse(first));
    EXPECT_EQ(reread, record);
    // Equal records show that reading loses nothing that was written; equal text shows that the
    // first write was already in its final form, so repeated saves do not change it.
    EXPECT_EQ(documentJsonText(documentToJson(reread)), first);

    const Json written = Json::parse(first);
    // Far fewer keys came in, so unset fields are written too, as branch shows with null. Adding
    // or removing a written field changes this count and the one for lines.
    EXPECT_EQ(written.size(), 72u);
    EXPECT_EQ(written.at("id"), "7");
    // A date with an offset is written as UTC with a Z. The due date had no offset, so it stays
    // without one and keeps its microseconds.
    EXPECT_EQ(written.at("document_date"), "2025-11-02T06:00:00.000Z");
    EXPECT_EQ(written.at("due_date"), "2025-11-30T10:15:30.123456");
    EXPECT_EQ(written.at("customer").at("code"), "C-1");
    EXPECT_TRUE(written.at("branch").is_null());
    EXPECT_EQ(written.at("lines").at(0).size(), 30u);
    EXPECT_EQ(written.at("print_logs").at(0).at("template_version"), "4");
    // Searched for in the raw text because parsed numbers 12 and 12.0 compare equal. The integer
    // 12 has to be written as a double.
    EXPECT_NE(first.find("\"subtotal\":12.0"), std::string::npos) << first;
}

TEST(DocumentRecordsTest, CopyWithReplacesOnlyWhatIsGivenAndNeverClears) {
    const CommercialDocumentRecord record = decode(
        R"({"title": "Alpha", "customer_id": "c1", "customer": {"id": "c1"}, "print_payload": {"a": 1}})");
    // nullopt means "not given", so a field cannot be emptied through copyWith.
    const CommercialDocumentRecord same = record.copyWith({.title = std::nullopt});
    EXPECT_EQ(same, record);
    const CommercialDocumentRecord moved = record.copyWith({.customerId = "c2", .status = "sent"});
    EXPECT_EQ(moved.customerId, "c2");
    EXPECT_EQ(moved.status, "sent");
    // Changing customerId leaves the nested customer alone, so the two can name different
    // customers after a copy.
    EXPECT_EQ(moved.customer->id, "c1");
    EXPECT_EQ(moved.title, "Alpha");
    EXPECT_EQ(moved.printPayload, record.printPayload);
}

TEST(DocumentRecordsTest, ColumnValuesOfARecord) {
    struct Money {
        double major;
        std::int64_t minor;
    };
    // Halves round away from zero after multiplying by 100: 0.125 gives 12.5 and then 13, and
    // -0.125 gives -13. 1.005 gives 100 because its nearest double lies slightly below 1.005.
    for (const Money& m : {Money{12.345, 1235}, Money{-0.005, -1}, Money{1.005, 100}, Money{0.125, 13},
                           Money{-0.125, -13}, Money{1500, 150000}}) {
        EXPECT_EQ(documentMoneyToMinor(m.major), m.minor) << m.major;
    }
    struct Version {
        const char* metadata;
        std::int64_t version;
    };
    // A null key is skipped and the next one is tried, but a key with an unusable value ends the
    // search: "x" in version_no gives 0 although version holds 9. The number 7.9 is cut to 7,
    // while the text "7.5" gives 0.
    for (const Version& v :
         {Version{R"({"version": "7"})", 7}, Version{R"({"version_no": null, "server_version_no": 4})", 4},
          Version{R"({"version_no": "x", "version": 9})", 0}, Version{R"({"version_no": 7.9})", 7},
          Version{R"({"version_no": "7.5"})", 0}, Version{R"({})", 0}}) {
        CommercialDocumentRecord record;
        record.metadata = Json::parse(v.metadata);
        EXPECT_EQ(documentVersionNumber(record), v.version) << v.metadata;
    }
    // Whole quantities keep one decimal, so 3 is written as "3.0" and not "3".
    EXPECT_EQ(documentQuantityText(3), "3.0");
    EXPECT_EQ(documentQuantityText(0.5), "0.5");
    EXPECT_EQ(documentQuantityText(0), "0.0");
}

TEST(DocumentRecordsTest, SummaryReadsStockTransfersBesideTheDocuments) {
    // Two stock_transfers objects are given to tell the sources apart. The top-level one is read,
    // so the total is 0 because it has none, and the 5 under documents is ignored.
    const DocumentSummarySnapshot summary = DocumentSummarySnapshot::fromApi(Json::parse(R"({
        "documents": {"total": 9, "invoices": {"total": 4, "paid": "2", "open": 2},
                      "stock_transfers": {"total": 5}},
        "stock_transfers": {"pending": 1},
        "recent_documents": [{"id": "d1"}]
    })"));
    EXPECT_EQ(summary.documentsTotal, 9);
    EXPECT_EQ(summary.invoicesPaid, 2);
    EXPECT_EQ(summary.stockTransfersTotal, 0);
    EXPECT_EQ(summary.stockTransfersPending, 1);
    ASSERT_EQ(summary.recentDocuments.size(), 1u);
    EXPECT_EQ(DocumentSummarySnapshot::fromApi(Json::object()), DocumentSummarySnapshot{});
}

}  // namespace
}  // namespace nelvo
