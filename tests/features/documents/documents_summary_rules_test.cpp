/*
 * Checks the rules that lay out the documents page, type its entries, count them and filter them.
 * Every rule is called as a plain function on values built in the test, so no database or service
 * takes part. Tables of cases put inputs on both sides of a limit, where a changed comparison
 * would show first. The trend tests depend on calendar dates instead of elapsed hours, which is
 * why their times are built from year, month and day.
 */
#include "features/documents/domain/services/documents_summary_rules.h"
#include "features/documents/domain/services/documents_list_rules.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// The result is dereferenced unchecked, so callers must pass a real calendar date. The default of
// noon keeps a time well away from midnight when the hour does not matter.
DateTime localAt(int year, int month, int day, int hour = 12) {
    return *DateTime::fromFields(year, month, day, hour);
}

TEST(DocumentsPageLayout, WidthsDecideColumnsLabelsAndFilterControls) {
    struct Case {
        int width;
        int columns;
        // True from 841 up, a limit of its own that matches no change of columns.
        bool labelled;
        // Stays 320 down to a page width of 700. Below that the control takes the whole width, so
        // 699 gives 699.
        int filterWidth;
    };
    // The widths come in neighbouring pairs, one for each limit: 1180 and 1179 for three columns,
    // 720 and 719 for two, 841 and 840 for labels, 700 and 699 for the filter control.
    const Case cases[] = {
        {1180, 3, true, 320}, {1179, 2, true, 320}, {720, 2, false, 320}, {719, 1, false, 320},
        {841, 2, true, 320},  {840, 2, false, 320}, {700, 1, false, 320}, {699, 1, false, 699},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(documentSummaryGridColumns(c.width), c.columns) << c.width;
        EXPECT_EQ(documentsHeaderLabelled(c.width), c.labelled) << c.width;
        EXPECT_EQ(documentsFilterControlWidth(c.width), c.filterWidth) << c.width;
    }
    // With three columns 24 is taken off before dividing, so integer division gives 1156 / 3 =
    // 385. A single column loses nothing and keeps the full 719.
    EXPECT_EQ(documentSummaryCardWidth(1180), (1180 - 24) / 3);
    EXPECT_EQ(documentSummaryCardWidth(719), 719);
}

// Steps back by calendar days through QDate, so a clock change cannot move an entry to a
// neighbouring date. A negative number gives a future date: -1 is tomorrow.
std::vector<DateTime> daysBack(const DateTime& now, const std::vector<int>& days) {
    std::vector<DateTime> times;
    for (int d : days) {
        const QDate date = QDate(now.year(), now.month(), now.day()).addDays(-d);
        times.push_back(localAt(date.year(), date.month(), date.day(), 9));
    }
    return times;
}

TEST(DocumentCardTrend, ThisWeekAgainstTheWeekBefore) {
    const DateTime now = localAt(2026, 6, 17, 15);
    struct Case {
        std::vector<int> days;
        // Empty when no trend at all is expected; positive is then not compared.
        std::optional<std::string> label;
        bool positive;
    };
    // Days 0 to 6 count as this week and 7 to 13 as the week before. The label holds only the size
    // of the change and the flag its direction: 6 against 4 is 2 / 4 = 50% up, 1 against 3 is 2 /
    // 3, rounded to 67%, down. Equal weeks give 0% and count as positive.
    const std::vector<Case> cases{
        {{0, 1, 2, 3, 4, 6, 7, 8, 9, 13}, "50%", true},       // 6 against 4
        {{0, 5, 7, 8, 9, 10, 11, 12, 13, 13}, "75%", false},  // 2 against 8
        {{}, std::nullopt, true},
        {{14, 20, -1}, std::nullopt, true},  // too old, and after today
        {{0, 1, 2, 3}, "100%", true},        // nothing the week before
        {{7, 8, 9, 10, 11}, "100%", false},  // nothing this week
        {{0, 1, 2, 3, 4, 7, 8, 9, 10, 11}, "0%", true},
        {{0, 7, 8}, "50%", false},
        {{0, 7, 8, 9}, "67%", false},
    };
    for (const Case& c : cases) {
        const auto trend = computeDocumentCardTrend(daysBack(now, c.days), now);
        // An assertion that ends the test, because the label is dereferenced below as soon as a
        // trend exists.
        ASSERT_EQ(trend.has_value(), c.label.has_value()) << ::testing::PrintToString(c.days);
        if (trend) {
            EXPECT_EQ(trend->label, *c.label);
            EXPECT_EQ(trend->positive, c.positive);
        }
    }
}

TEST(DocumentCardTrend, CountsEachDayOnItsOwnCalendarDate) {
    // Midnight makes counting by hours go wrong: 23 March 01:00 is only 6 days and 23 hours
    // earlier, which would fall into this week, though its date is seven days back.
    const DateTime now = localAt(2026, 3, 30, 0);
    // A sale late on the evening six days back and one early on the morning seven days back sit on
    // either side of the week's edge whatever the hours in between (a clock change included).
    const std::vector<DateTime> times{localAt(2026, 3, 24, 23), localAt(2026, 3, 23, 1),
                                      localAt(2026, 3, 30, 0)};
    const auto trend = computeDocumentCardTrend(times, now);
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->counts[6], 1.0);  // today
    EXPECT_EQ(trend->counts[0], 1.0);  // six days back
    EXPECT_EQ(trend->label, "100%");   // 2 against 1
    // A UTC time counts on the date it carries, not on the local date it falls on.
    const DateTime utcLate = *DateTime::fromFields(2026, 3, 29, 23, 30, 0, 0, 0, true);
    const auto utc = computeDocumentCardTrend({utcLate}, now);
    ASSERT_TRUE(utc);
    // 29 March is one day back, so its index is 6 - 1 = 5. Read as local time in a zone an hour
    // east of UTC it would be 30 March, index 6.
    EXPECT_EQ(utc->counts[5], 1.0);
}

TEST(SaleDocumentType, ThePayloadTypeThenTheInvoiceMarks) {
    struct Case {
        std::optional<std::string> payloadType;
        bool remoteInvoice;
        bool invoiceNumber;
        std::string type;
    };
    // A specific payload type wins over both marks and passes through unchanged. "sale", an empty
    // text and an absent type decide nothing: then either mark alone makes an invoice, and neither
    // makes a receipt.
    const Case cases[] = {
        {"quotation", false, false, "quotation"},
        {"proforma_invoice", true, true, "proforma_invoice"},
        {"sale", false, true, "invoice"},
        {"", true, false, "invoice"},
        {std::nullopt, false, false, "receipt"},
        {"stock_transfer_note", false, false, "stock_transfer_note"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saleDocumentType(c.payloadType, c.remoteInvoice, c.invoiceNumber), c.type);
    }
    // The overload for a whole record finds the type under document_type in its remote payload.
    PosSaleRecord sale;
    sale.remotePayload = JsonObject(Json{{"document_type", "proforma_invoice"}});
    EXPECT_EQ(saleDocumentType(sale), "proforma_invoice");
}

TEST(CombinedDocumentSummary, CountsDocumentsAndSalesAndTakesTransfersFromTheService) {
    // With no source at all there is no summary, as opposed to one full of zeros.
    EXPECT_FALSE(combinedDocumentSummary(std::nullopt, std::nullopt, std::nullopt));
    DocumentSummaryCounts documents;
    documents.addDocument("invoice", "confirmed", "paid");
    // The last argument is how many documents the call stands for, so this one adds two open
    // invoices.
    documents.addDocument("invoice", "draft", "partially_paid", 2);
    documents.addDocument("quotation", "accepted", std::nullopt);
    documents.addDocument("receipt", "issued", std::nullopt);
    documents.addDocument("delivery_note", "delivered", std::nullopt);
    DocumentSummaryCounts sales;
    // A second argument of 0 counts the invoice as paid, the 1 below as open.
    sales.addSale("invoice", 0);
    sales.addSale("invoice", 1);
    sales.addSale("quotation", 0);
    sales.addSale("receipt", 0, 3);
    sales.addSale("stock_transfer_note", 0);
    DocumentSummarySnapshot service;
    service.stockTransfersTotal = 4;
    service.stockTransfersPending = 1;
    const auto summary = combinedDocumentSummary(documents, sales, service);
    ASSERT_TRUE(summary);
    // Documents give 1 + 2 + 1 + 1 + 1 = 6 and sales 1 + 1 + 1 + 3 + 1 = 7.
    EXPECT_EQ(summary->documentsTotal, 6 + 7);
    EXPECT_EQ(summary->invoicesTotal, 5);
    EXPECT_EQ(summary->invoicesPaid, 2);
    EXPECT_EQ(summary->invoicesOpen, 3);
    EXPECT_EQ(summary->quotationsTotal, 2);
    EXPECT_EQ(summary->quotationsAccepted, 1);
    EXPECT_EQ(summary->deliveryNotesCompleted, 1);
    // Five, although only one document and three sales were added as receipts: another added entry
    // counts here as well.
    EXPECT_EQ(summary->receiptsIssued, 1 + 4);
    // The sale typed stock_transfer_note does not raise this number; 4 is the service's figure
    // alone.
    EXPECT_EQ(summary->stockTransfersTotal, 4);
    EXPECT_EQ(summary->stockTransfersPending, 1);
    // One source is enough for a summary, and whatever only the service knows is then zero.
    const auto withoutService = combinedDocumentSummary(documents, std::nullopt, std::nullopt);
    ASSERT_TRUE(withoutService);
    EXPECT_EQ(withoutService->stockTransfersTotal, 0);
}

TEST(DocumentListRules, SalesFollowTypeStatusAndATrimmedSearch) {
    PosSaleRecord sale;
    sale.localSaleNumber = "S-0042";
    sale.invoiceNumber = "INV-9";
    sale.customerName = "Chikondi Banda";
    sale.status = "completed";
    sale.syncStatus = "pending_sync";
    struct Case {
        DocumentListFilters filters;
        bool kept;
    };
    // Search is trimmed and ignores case, so blanks alone keep everything. The invoice number
    // makes this sale an invoice and not a receipt. The status filter also matches the sync
    // status, and an empty status filters nothing.
    const Case cases[] = {
        {{"", std::nullopt, std::nullopt}, true},
        {{"  CHIKONDI ", std::nullopt, std::nullopt}, true},
        {{"   ", std::nullopt, std::nullopt}, true},
        {{"", std::string("invoice"), std::nullopt}, true},
        {{"", std::string("receipt"), std::nullopt}, false},
        {{"", std::nullopt, std::string("pending_sync")}, true},
        {{"", std::nullopt, std::string("paid")}, false},
        {{"inv-9", std::nullopt, std::string("")}, true},
        {{"nobody", std::nullopt, std::nullopt}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saleMatchesDocumentFilters(sale, c.filters), c.kept) << c.filters.search;
    }
    // Here the search is looked at untrimmed: two spaces count as an active filter, while an empty
    // type does not.
    EXPECT_TRUE((DocumentListFilters{"  ", std::nullopt, std::nullopt}.active()));
    EXPECT_FALSE((DocumentListFilters{"", std::string(""), std::nullopt}.active()));
}

TEST(DocumentListRules, TheCardTotalPrefersTheMinorTotalAtAKnownExponent) {
    CommercialDocumentRecord record;
    // Differs from 12345 / 1000 = 12.345, so the first check shows which of the two sources was
    // used.
    record.total = 123.45;
    record.metadata = Json{{"totals_minor", {{"total_minor", 12345}, {"currency_exponent", 3}}}};
    EXPECT_DOUBLE_EQ(documentDisplayTotal(record), 12.345);
    record.metadata = Json{{"totals_minor", {{"total_minor", 12345}, {"currency_exponent", 9}}}};
    EXPECT_DOUBLE_EQ(documentDisplayTotal(record), 123.45);
    // No exponent is given here, and the record's own 123.45 is shown instead of anything derived
    // from 1250.
    record.metadata = Json{{"totals_minor", {{"total_minor", 1250.0}}}};
    EXPECT_DOUBLE_EQ(documentDisplayTotal(record), 123.45);
}

TEST(DocumentListRules, TheCounterpartyFallsBackToThePrintPayloadThenTheBranch) {
    CommercialDocumentRecord record;
    // Sources are added from the last choice to the first, so each step shows the newer one taking
    // over. With none of them there is no name.
    EXPECT_FALSE(documentCounterpartyName(record));
    record.branch = DocumentPartyRef{.id = "b", .name = "Lilongwe"};
    EXPECT_EQ(documentCounterpartyName(record), "Lilongwe");
    record.printPayload = Json{{"counterparty", {{"name", "Phiri Traders"}}}};
    EXPECT_EQ(documentCounterpartyName(record), "Phiri Traders");
    // A customer whose name is blank is passed over and does not hide the name from the print
    // payload.
    record.customer = DocumentPartyRef{.id = "c", .name = " "};
    EXPECT_EQ(documentCounterpartyName(record), "Phiri Traders");
    EXPECT_EQ(documentChipTone("voided"), 0xFFB1452Fu);
    EXPECT_EQ(documentChipTone("paid"), 0xFF187D79u);
    // "unpaid" contains "paid" but must not get its tone, so the status cannot be matched by a
    // part of the word.
    EXPECT_EQ(documentChipTone("unpaid"), kDocumentPendingTone);
}

}  // namespace
}  // namespace nelvo
