/*
 * Checks the figures and records prepared locally for documents: line amounts, drafts, edits,
 * status changes, receipts, conversions and prints. Payloads go in as loosely typed JSON, and the
 * service returns a new record that the tests compare field by field. Time comes from a fixed
 * clock and new ids from a counter, which makes dates and ids exact. Amounts exist both as doubles
 * and as integer minor units, and the tests pin down where each is rounded. Several tests feed one
 * staged record into the next step, so the order of their calls matters.
 */
#include "features/documents/domain/services/document_local_projection_service.h"
#include "features/documents/domain/services/document_staging_math.h"

#include "fixed_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelvo {
namespace {

// GoogleTest builds a new fixture for each test, so the clock and the id counter start afresh and
// the first generated id is "new-1" every time.
class DocumentStagingTest : public ::testing::Test {
protected:
    // Reads the same clock as the service, so a time stamped during a call can be compared for
    // equality as long as the clock has not been advanced since.
    DateTime now() const { return DateTime::now(clock_); }

    // Must stay declared above service_, since members are initialised in declaration order and
    // the service is constructed from it. The service has to keep reading this clock, because the
    // print test advances it between two calls.
    test::FixedClock clock_;
    int ids_ = 0;
    // The lambda captures this, so ids_ is shared by all calls a test makes, and ids keep counting
    // up from one staged record to the next.
    DocumentLocalProjectionService service_{clock_, [this] { return "new-" + std::to_string(++ids_); }};
};

// The net is the subtotal less the discount, never below 0, and tax is taken on that net. In the
// first row 3 x 2.5 = 7.5, less 10% is 6.75, 16% of that is 1.08, and the total is 7.83.
TEST_F(DocumentStagingTest, LineFiguresFromQuantityPriceDiscountAndTax) {
    struct Case {
        const char* name;
        Json line;
        double subtotal, discount, tax, total;
        // The rows are filled by position, so a new field must be added in the same place in every
        // row. Only unitMinor is counted in the row's exponent: 1.999 is 1999 at exponent 3, while
        // its subtotal and total are 200 hundredths.
        std::int64_t unitMinor, subtotalMinor, discountMinor, taxMinor, totalMinor, exponent;
    };
    // With an included tax the total equals the net and the tax is rate / (100 + rate) of it: 90 x
    // 16.5 / 116.5 is about 12.747, or 1275 minor units. The flag must be the JSON value true. An
    // oversized discount is still reported in full, so 10 off 4 gives a net of 0 and a discount of
    // 1000.
    const std::vector<Case> cases = {
        {"percentage discount, tax on the net",
         {{"quantity", 3},
          {"unit_price", 2.5},
          {"discount_type", "percentage"},
          {"discount_value", 10},
          {"tax_rate", 16}},
         7.5,
         0.75,
         1.08,
         7.83,
         250,
         750,
         75,
         108,
         783,
         2},
        {"a tax included in the price is the part its rate accounts for",
         {{"quantity", 1}, {"unit_price", 95}, {"tax_rate", 15}, {"metadata", {{"tax_inclusive", true}}}},
         95,
         0,
         95.0 * 15 / 115,
         95,
         9500,
         9500,
         0,
         1239,
         9500,
         2},
        {"an included tax after a discount: the total is the net",
         {{"quantity", 2},
          {"unit_price", 50},
          {"discount_type", "percentage"},
          {"discount_value", 10},
          {"tax_rate", 16.5},
          {"metadata", {{"tax_inclusive", true}}}},
         100,
         10,
         90 * 16.5 / 116.5,
         90,
         5000,
         10000,
         1000,
         1275,
         9000,
         2},
        {"a flag that is not the value true adds the tax on top",
         {{"quantity", 3},
          {"unit_price", 3000},
          {"tax_rate", 16.5},
          {"metadata", {{"tax_inclusive", "yes"}}}},
         9000,
         0,
         1485,
         10485,
         300000,
         900000,
         0,
         148500,
         1048500,
         2},
        {"fixed discount above the gross keeps the discount, nets 0",
         {{"quantity", 1},
          {"unit_price", 4},
          {"discount_type", "fixed"},
          {"discount_value", 10},
          {"tax_rate", 10}},
         4,
         10,
         0,
         0,
         400,
         400,
         1000,
         0,
         0,
         2},
        {"negative quantity nets 0",
         {{"quantity", -2}, {"unit_price", 5}},
         -10,
         0,
         0,
         0,
         500,
         -1000,
         0,
         0,
         0,
         2},
        {"numbers given as text",
         {{"quantity", "2"}, {"unit_price", "1.25"}, {"tax_rate", "abc"}},
         2.5,
         0,
         0,
         2.5,
         125,
         250,
         0,
         0,
         250,
         2},
        {"unit price in thousandths from the metadata",
         {{"quantity", 1},
          {"unit_price", 9},
          {"metadata", {{"unit_price_minor", 1999}, {"unit_price_exponent", 3}}}},
         1.999,
         0,
         0,
         1.999,
         1999,
         200,
         0,
         0,
         200,
         3},
        {"a minor price as fractional text is no integer: the unit price stands",
         {{"quantity", 1}, {"unit_price", 3}, {"metadata", {{"unit_price_minor", "12.7"}}}},
         3,
         0,
         0,
         3,
         300,
         300,
         0,
         0,
         300,
         2},
        {"a fractional minor price number is cut",
         {{"quantity", 1}, {"metadata", {{"unit_price_minor", 12.7}}}},
         0.12,
         0,
         0,
         0.12,
         12,
         12,
         0,
         0,
         12,
         2},
    };
    for (const Case& c : cases) {
        // The second argument is a zero-based index, so 4 gives position 5 below. No row carries
        // an id, so the supplied function provides it.
        const DocumentLineRecord line = stagedLine(c.line, 4, [] { return std::string("fresh"); });
        SCOPED_TRACE(c.name);
        // The doubles come from binary arithmetic and are compared with a tolerance; the minor
        // units are integers and must match exactly.
        EXPECT_NEAR(line.lineSubtotal, c.subtotal, 1e-9);
        EXPECT_NEAR(line.discountTotal, c.discount, 1e-9);
        EXPECT_NEAR(line.taxTotal, c.tax, 1e-9);
        EXPECT_NEAR(line.lineTotal, c.total, 1e-9);
        EXPECT_EQ(line.unitPriceMinor, c.unitMinor);
        EXPECT_EQ(line.lineSubtotalMinor, c.subtotalMinor);
        EXPECT_EQ(line.discountTotalMinor, c.discountMinor);
        EXPECT_EQ(line.taxTotalMinor, c.taxMinor);
        EXPECT_EQ(line.lineTotalMinor, c.totalMinor);
        EXPECT_EQ(line.currencyExponent, c.exponent);
        // The minor amounts are stored in the line's metadata as well as in its fields, and both
        // copies have to agree.
        EXPECT_EQ(line.metadata.at("unit_price_minor"), c.unitMinor);
        EXPECT_EQ(line.metadata.at("line_total_minor"), c.totalMinor);
        EXPECT_EQ(line.position, 5);
        EXPECT_EQ(line.id, "fresh");
    }
}

TEST_F(DocumentStagingTest, ACreatedDocumentIsALocallyNumberedDraftWithTotalsFromTheSummedLines) {
    // Holds the awkward inputs together: a blank currency, a prefix with spaces around it, one
    // line with an id and one without, and a number where a line object belongs.
    const Json payload = {{"document_type", "invoice"},
                          {"currency_code", "  "},
                          {"store_id", "s1"},
                          {"_local_number_prefix", " inv "},
                          {"metadata", {{"note", "kept"}}},
                          {"lines", Json::array({{{"quantity", 1}, {"unit_price", 0.005}, {"id", "l1"}},
                                                 {{"quantity", 1}, {"unit_price", 0.005}},
                                                 7})}};
    const CommercialDocumentRecord record =
        service_.stageCreate("MWK", "3f2a9c1e-aaaa-4bbb-8ccc-dddddddddddd", payload);
    // The number is LOCAL, the trimmed upper-case prefix, and the first eight characters of the
    // document id in upper case with dashes left out. The id "abcd-ef01-2345" further down shows
    // the dashes being skipped, giving ABCDEF01.
    EXPECT_EQ(record.documentNumber, "LOCAL-INV-3F2A9C1E");
    EXPECT_EQ(record.status, "draft");
    EXPECT_EQ(record.currencyCode, "MWK");
    EXPECT_EQ(record.storeId, "s1");
    ASSERT_EQ(record.lines.size(), 3u);
    EXPECT_EQ(record.lines[0].id, "l1");
    // The first line kept its own id without using up a generated one, so the counter is still at
    // its start here.
    EXPECT_EQ(record.lines[1].id, "new-1");
    EXPECT_EQ(record.lines[2].position, 3);  // a line that is no object still makes a line
    // 0.005 is half a minor unit and rounds up to 1 on each of the two lines. Adding those would
    // give 2, while the summed 0.01 gives 1.
    EXPECT_EQ(record.lines[0].lineTotalMinor, 1);
    EXPECT_EQ(record.totalMinor, 1);  // from the summed doubles, not from the lines' minors
    EXPECT_EQ(record.remainingBalanceMinor, 1);
    EXPECT_EQ(record.paymentStatus, "unpaid");
    EXPECT_EQ(record.documentDate, now());
    EXPECT_EQ(record.metadata.at("note"), "kept");
    EXPECT_EQ(record.metadata.at("pending_sync"), true);
    EXPECT_EQ(record.metadata.at("local_only"), true);
    EXPECT_EQ(record.metadata.at("totals_minor").at("total_minor"), 1);

    const auto typed = [&](const char* type) {
        return service_.stageCreate("USD", "abcd-ef01-2345", Json{{"document_type", type}});
    };
    // Without a prefix in the payload, the document type serves as one, with its underscore kept.
    EXPECT_EQ(typed("delivery_note").documentNumber, "LOCAL-DELIVERY_NOTE-ABCDEF01");
    EXPECT_EQ(typed("invoice").paymentStatus, "paid");  // nothing to pay
    EXPECT_EQ(typed("receipt").paymentStatus, "paid");
    // A zero total alone does not make a document paid: the type decides too, and a quotation
    // stays unpaid.
    EXPECT_EQ(typed("quotation").paymentStatus, "unpaid");
    // Blanks are ignored only when deciding whether a currency was given; a given one is stored
    // exactly as it came.
    EXPECT_EQ(service_.stageCreate("USD", "x", Json{{"currency_code", " eur "}}).currencyCode, " eur ");
}

TEST_F(DocumentStagingTest, AnEditRebuildsLinesButNeverClearsAFieldAndKeepsWhatWasPaid) {
    CommercialDocumentRecord current =
        service_.stageCreate("USD", "doc-1",
                             Json{{"title", "Old"},
                                  {"notes", "keep"},
                                  {"lines", Json::array({{{"quantity", 10}, {"unit_price", 10}}})}});
    // Set by hand to stand for an earlier payment. The document was worth 100 and the edit below
    // lowers it to 50, so more has been paid than is now due.
    current.amountPaid = 60;
    // The keys are placed in a known, non-alphabetical order, with an outdated total, so that the
    // checks below can see both the merge and the recalculation.
    current.metadata = Json{{"version_no", 3}, {"totals_minor", {{"total_minor", 1}}}, {"tail", 1}};
    // A null and a date that cannot be read both count as "not given", so the old notes and due
    // date stay. Metadata is merged key by key, with the payload's value winning.
    const CommercialDocumentRecord edited =
        service_.stageUpdate(current, Json{{"title", "New"},
                                           {"notes", nullptr},
                                           {"due_date", "not a date"},
                                           {"metadata", {{"version_no", 4}}},
                                           {"lines", Json::array({{{"quantity", 1}, {"unit_price", 50}}})}});
    EXPECT_EQ(edited.title, "New");
    EXPECT_EQ(edited.notes, "keep");
    EXPECT_EQ(edited.dueDate, current.dueDate);
    EXPECT_EQ(edited.total, 50);
    EXPECT_EQ(edited.amountPaid, 60);
    // 50 - 60 would be negative, so the remainder stops at 0 and the status becomes paid.
    EXPECT_EQ(edited.remainingBalance, 0);
    EXPECT_EQ(edited.paymentStatus, "paid");
    EXPECT_EQ(edited.metadata.at("version_no"), 4);
    // "totals_minor" is replaced where it stood.
    EXPECT_EQ(edited.metadata.items().begin().key(), "version_no");
    // Holds only while Json keeps insertion order; sorted keys would put "tail" first.
    EXPECT_EQ(std::next(edited.metadata.items().begin()).key(), "totals_minor");
    // The old object held just total_minor 1. It is rebuilt from the edited record, and 60 paid
    // becomes 6000.
    EXPECT_EQ(edited.metadata.at("totals_minor").at("amount_paid_minor"), 6000);
    EXPECT_EQ(edited.documentNumber, current.documentNumber);
}

TEST_F(DocumentStagingTest, TransitionsSetTheirStatusAndOnlyTheirOwnTime) {
    CommercialDocumentRecord current;
    current.status = "draft";
    // Both lines start at 1, so a quantity that is reset can be told from one that is left alone.
    current.lines = {DocumentLineRecord::fromApi(Json{{"id", "a"}, {"delivered_quantity", 1}}),
                     DocumentLineRecord::fromApi(Json{{"id", "b"}, {"delivered_quantity", 1}})};
    struct Case {
        const char* action;
        const char* status;
        bool sent, approved, cancelled;
    };
    // An action without a status of its own, such as "archive", leaves the status at "draft" but
    // is still noted as pending_action.
    for (const Case& c :
         {Case{"send", "sent", true, false, false}, Case{"mark_sent", "sent", true, false, false},
          Case{"accept", "accepted", false, true, false}, Case{"confirm", "confirmed", false, true, false},
          Case{"cancel", "cancelled", false, false, true}, Case{"void", "voided", false, false, false},
          Case{"reject", "rejected", false, false, false}, Case{"expire", "expired", false, false, false},
          Case{"prepare", "prepared", false, false, false},
          Case{"in_transit", "in_transit", false, false, false},
          Case{"deliver", "delivered", false, false, false},
          Case{"partial_deliver", "partially_delivered", false, false, false},
          Case{"archive", "draft", false, false, false}}) {
        // Every row starts from the same untouched draft, because staging returns a new record;
        // otherwise the times set by one action would show up in the next.
        const CommercialDocumentRecord staged = service_.stageTransition(current, Json{{"action", c.action}});
        SCOPED_TRACE(c.action);
        EXPECT_EQ(staged.status, c.status);
        EXPECT_EQ(staged.sentAt.has_value(), c.sent);
        EXPECT_EQ(staged.approvedAt.has_value(), c.approved);
        EXPECT_EQ(staged.cancelledAt.has_value(), c.cancelled);
        EXPECT_FALSE(staged.voidedAt);
        EXPECT_EQ(staged.metadata.at("pending_action"), c.action);
        EXPECT_EQ(staged.updatedAt, now());
    }
    // Entries are matched by line id and the last one for a line wins, so "a" ends at 2.5 and not
    // 4. An entry without a quantity sets 0, which replaces the earlier 1 on "b", and an id that
    // matches no line is ignored.
    const CommercialDocumentRecord delivered = service_.stageTransition(
        current, Json{{"action", "partial_deliver"},
                      {"lines", Json::array({{{"document_line_id", "a"}, {"delivered_quantity", 4}},
                                             {{"document_line_id", "a"}, {"delivered_quantity", "2.5"}},
                                             {{"document_line_id", "b"}},
                                             {{"document_line_id", "zz"}, {"delivered_quantity", 9}}})}});
    EXPECT_EQ(delivered.lines[0].deliveredQuantity, 2.5);
    EXPECT_EQ(delivered.lines[1].deliveredQuantity, 0);
    // With no lines in the payload, the delivered quantities stay as they were, even for a full
    // delivery.
    EXPECT_EQ(service_.stageTransition(current, Json{{"action", "deliver"}}).lines, current.lines);
}

TEST_F(DocumentStagingTest, AReceiptPaysItsInvoiceNeverBelowZero) {
    CommercialDocumentRecord invoice;
    invoice.id = "inv-1";
    invoice.documentType = "invoice";
    invoice.total = 120;
    invoice.currencyCode = "MWK";
    invoice.storeId = "s1";
    const Json payment = {{"amount_paid", 150}, {"payment_method", "cash"}, {"_local_number_prefix", "rc"}};

    const CommercialDocumentRecord receipt = service_.stageReceipt(invoice, "9a8b7c6d-1", payment);
    EXPECT_EQ(receipt.documentNumber, "LOCAL-RC-9A8B7C6D");
    EXPECT_EQ(receipt.sourceDocumentId, "inv-1");
    EXPECT_EQ(receipt.metadata.at("applies_to_invoice_id"), "inv-1");
    // The receipt records the full 150 received, although the invoice is only for 120.
    EXPECT_EQ(receipt.totalMinor, 15000);
    // The payment names no currency, so the invoice's is used.
    EXPECT_EQ(receipt.currencyCode, "MWK");
    EXPECT_EQ(receipt.paymentDate, now());

    const CommercialDocumentRecord paid = service_.applyReceiptToInvoice(invoice, payment);
    EXPECT_EQ(paid.amountPaid, 150);
    // 120 - 150 stops at 0, while amountPaid above keeps the whole payment.
    EXPECT_EQ(paid.remainingBalance, 0);
    EXPECT_EQ(paid.paymentStatus, "paid");
    EXPECT_EQ(paid.paymentMethod, "cash");
    EXPECT_EQ(paid.paymentDate, now());

    // Starts again from the unpaid invoice, not from the paid one, so 120 - 20 leaves 100, or
    // 10000 minor units.
    const CommercialDocumentRecord part = service_.applyReceiptToInvoice(invoice, Json{{"amount_paid", 20}});
    EXPECT_EQ(part.paymentStatus, "partially_paid");
    EXPECT_EQ(part.remainingBalanceMinor, 10000);
    // A negative payment cannot push the paid amount below 0.
    EXPECT_EQ(service_.applyReceiptToInvoice(invoice, Json{{"amount_paid", -50}}).amountPaid, 0);
}

TEST_F(DocumentStagingTest, AConversionCopiesLinesAndMoneyWithDatesOfItsTarget) {
    CommercialDocumentRecord quotation;
    quotation.id = "q-1";
    quotation.documentType = "quotation";
    quotation.documentNumber = "QT-7";
    quotation.status = "accepted";
    quotation.total = 80;
    quotation.validityDate = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000);
    quotation.lines = {
        DocumentLineRecord::fromApi(Json{{"id", "ql"}, {"delivered_quantity", 2}, {"line_total", 80}})};

    // An empty payload names no target type, and an invoice is then the default.
    const CommercialDocumentRecord invoice = service_.stageConversion("inv-new", Json::object(), quotation);
    EXPECT_EQ(invoice.documentType, "invoice");
    EXPECT_EQ(invoice.status, "draft");
    // An invoice has a due date where a quotation has a validity date, so the date moves from one
    // field to the other.
    EXPECT_EQ(invoice.dueDate, quotation.validityDate);
    EXPECT_FALSE(invoice.validityDate);
    EXPECT_EQ(invoice.remainingBalance, 80);
    // Copied lines get ids of their own, and the metadata keeps the link back to the quoted line.
    // This is the first id drawn in the test, so it must be checked before another conversion is
    // staged.
    EXPECT_EQ(invoice.lines.at(0).id, "new-1");
    EXPECT_EQ(invoice.lines.at(0).metadata.at("source_line_id"), "ql");
    EXPECT_EQ(invoice.lines.at(0).deliveredQuantity, 2);
    EXPECT_EQ(invoice.sourceDocument->documentNumber, "QT-7");
    EXPECT_EQ(invoice.metadata.at("converted_from").at("document_type"), "quotation");

    quotation.validityDate.reset();
    const auto proforma =
        service_.stageConversion("pf", Json{{"target_type", "proforma_invoice"}}, quotation);
    // With no date to take over, the validity runs seven days from now: 7 x 86,400 seconds is
    // 604,800,000,000 microseconds.
    EXPECT_EQ(proforma.validityDate, now().addMicroseconds(604'800'000'000));

    const auto note = service_.stageConversion("dn", Json{{"target_type", "delivery_note"}}, quotation);
    EXPECT_EQ(note.total, 80);
    // A delivery note keeps the total but leaves nothing to pay, and its delivered quantities
    // start again at 0, whereas the invoice carried over the 2.
    EXPECT_EQ(note.remainingBalance, 0);
    EXPECT_EQ(note.paymentStatus, "unpaid");
    EXPECT_EQ(note.lines.at(0).deliveredQuantity, 0);
}

TEST_F(DocumentStagingTest, OnlyPrintsCountAndTheFirstPrintSetsBothTimes) {
    CommercialDocumentRecord current;
    current.status = "issued";
    const CommercialDocumentRecord printed =
        service_.stagePrint(current, Json{{"template_key", "a4"}, {"template_version", "2"}});
    EXPECT_EQ(printed.printCount, 1);
    EXPECT_EQ(printed.firstPrintedAt, now());
    EXPECT_EQ(printed.lastPrintedAt, now());
    EXPECT_EQ(printed.lastPrintTemplateKey, "a4");
    // The payload gave no action type, so it is logged as "printed".
    EXPECT_EQ(printed.printLogs.at(0).actionType, "printed");
    EXPECT_EQ(printed.activities.at(0).description, "Document printed.");

    // Moves time on so that the first and last print times differ; without this step the checks
    // below could not tell which of them was updated.
    clock_.advance(std::chrono::minutes(1));
    const CommercialDocumentRecord reprinted =
        service_.stagePrint(printed, Json{{"action_type", "reprinted"}});
    EXPECT_EQ(reprinted.printCount, 2);
    EXPECT_EQ(reprinted.firstPrintedAt, printed.firstPrintedAt);
    EXPECT_EQ(reprinted.lastPrintedAt, now());
    // A reprint that names no template leaves the last known one on the document, while its own
    // activity records the key as null.
    EXPECT_EQ(reprinted.lastPrintTemplateKey, "a4");
    EXPECT_EQ(reprinted.printLogs.size(), 2u);
    // New activities go in front, so index 0 is the latest one after each call.
    EXPECT_EQ(reprinted.activities.at(0).description, "Document reprinted.");
    EXPECT_EQ(reprinted.activities.at(0).metadata.at("template_key"), nullptr);

    const CommercialDocumentRecord shared = service_.stagePrint(reprinted, Json{{"action_type", "shared"}});
    // Sharing is logged as an activity but is not a print, so neither the count nor the last print
    // time changes.
    EXPECT_EQ(shared.printCount, 2);
    EXPECT_EQ(shared.lastPrintedAt, reprinted.lastPrintedAt);
    EXPECT_EQ(shared.activities.at(0).description, "Document shared.");
}

}  // namespace
}  // namespace nelvo
