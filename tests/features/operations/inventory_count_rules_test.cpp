/*
 * Checks the plain rules behind the counting screens: wording and tones, the actions each status
 * allows, scan input and its resend ids, line filtering, the body that creates a session, and the
 * CSV export. Most are functions that turn input into a value. The pending scan keeps an id
 * between calls, and the session form keeps its fields and picked categories. Request bodies and
 * CSV are compared as exact text, so key order and number format are part of what is tested.
 */
#include "features/operations/presentation/components/counting/inventory_count_create_form.h"
#include "features/operations/presentation/components/counting/inventory_count_labels.h"
#include "features/operations/presentation/components/counting/inventory_count_report_csv.h"
#include "features/operations/presentation/components/counting/inventory_count_session_rules.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using Action = CountSessionAction;

TEST(CountingVocabularyTest, DurationsAreWholeHoursAndMinutesWithoutZeroFill) {
    // Negative input reads as zero. Seconds are dropped, so 59 is still 0m. Hours are not folded
    // into days: 90061 is 25 * 3600 + 61, which gives 25h 1m.
    const std::pair<std::int64_t, const char*> cases[] = {{-5, "0m"},      {0, "0m"},        {59, "0m"},
                                                          {120, "2m"},     {3600, "1h 0m"},  {5430, "1h 30m"},
                                                          {7260, "2h 1m"}, {90061, "25h 1m"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(formatDuration(seconds), QString::fromLatin1(text)) << seconds;
    }
}

TEST(CountingVocabularyTest, MetricCardsShareTheWindowByItsWidthBand) {
    // Each band takes its fixed gaps off the window width and divides the rest by its number of
    // columns: four at 1500, three at 1100, two from 760 to 1099 and one below that. The pairs
    // 1100 / 1099 and 760 / 759 pin the edges; at 1100 the result is 1004 / 3, at 1099 it is 1027
    // / 2.
    EXPECT_DOUBLE_EQ(metricCardWidth(1500), (1500 - 120) / 4.0);
    EXPECT_DOUBLE_EQ(metricCardWidth(1100), (1100 - 96) / 3.0);
    EXPECT_DOUBLE_EQ(metricCardWidth(1099), (1099 - 72) / 2.0);
    EXPECT_DOUBLE_EQ(metricCardWidth(760), (760 - 72) / 2.0);
    EXPECT_DOUBLE_EQ(metricCardWidth(759), 759 - 40.0);
}

TEST(CountingVocabularyTest, StatusesScopesAndSeveritiesHaveTheirWordsAndTones) {
    const AppLocalizationsEn t;
    const struct {
        const char* status;
        const char* label;
        OperationsTone tone;
    } statuses[] = {{"draft", "Draft", OperationsTone::slate},
                    {"active", "Active", OperationsTone::blue},
                    {"paused", "Paused", OperationsTone::amber},
                    {"pending_review", "Pending review", OperationsTone::violet},
                    {"approved", "Approved", OperationsTone::teal},
                    {"rejected", "Rejected", OperationsTone::slate},
                    {"cancelled", "Cancelled", OperationsTone::red},
                    {"on_hold", "on hold", OperationsTone::slate}};
    for (const auto& c : statuses) {
        EXPECT_EQ(sessionStatusLabel(t, c.status), QString::fromLatin1(c.label)) << c.status;
        EXPECT_EQ(sessionStatusTone(c.status), c.tone) << c.status;
    }
    EXPECT_EQ(scopeTypeLabel(t, "full"), QStringLiteral("Full count"));
    EXPECT_EQ(scopeTypeLabel(t, "by_category"), QStringLiteral("by category"));
    EXPECT_EQ(alertSeverityTone("critical"), OperationsTone::red);
    EXPECT_EQ(alertSeverityTone("high"), OperationsTone::orange);
    EXPECT_EQ(alertSeverityTone("warning"), OperationsTone::amber);
    EXPECT_EQ(alertSeverityTone("info"), OperationsTone::blue);
    // A half goes up here too, so 66.5 gives 67%.
    EXPECT_EQ(wholePercentText(66.5), QStringLiteral("67%"));
    // The fill is the value divided by the total and held at 1.0, so 130 of 100 is simply full.
    EXPECT_DOUBLE_EQ(barFill(130, 100), 1.0);
    EXPECT_DOUBLE_EQ(barFill(1, 10), 0.1);
    // A total of zero gives an empty bar and not a division by zero.
    EXPECT_DOUBLE_EQ(barFill(3, 0), 0.0);
}

TEST(CountSessionActionsTest, EachStatusOffersItsActionsAndViewReportLast) {
    const struct {
        bool manage;
        const char* status;
        std::int64_t remaining;
        std::vector<Action> actions;
    } cases[] = {
        {true, "draft", 2, {Action::start, Action::cancel, Action::viewReport}},
        {true, "draft", 0, {Action::start, Action::complete, Action::cancel, Action::viewReport}},
        {true, "active", 0, {Action::pause, Action::complete, Action::cancel, Action::viewReport}},
        {true, "paused", 1, {Action::resume, Action::cancel, Action::viewReport}},
        {true, "completed", 0, {Action::approve, Action::reject, Action::cancel, Action::viewReport}},
        {true, "pending_review", 0, {Action::approve, Action::reject, Action::cancel, Action::viewReport}},
        {true, "approved", 0, {Action::viewReport}},
        {true, "cancelled", 0, {Action::viewReport}},
        {true, "rejected", 0, {Action::cancel, Action::viewReport}},
        {false, "active", 0, {Action::viewReport}},
        {false, "completed", 0, {Action::viewReport}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countSessionActions(c.manage, c.status, c.remaining), c.actions)
            << c.status << " remaining " << c.remaining << " manage " << c.manage;
    }
    // Editing needs both the manage right and a session that isn't closed. Completed still counts
    // as editable, because it is waiting for approval.
    EXPECT_FALSE(countSessionEditable(true, "approved"));
    EXPECT_TRUE(countSessionEditable(true, "completed"));
    EXPECT_FALSE(countSessionEditable(false, "active"));
}

TEST(CountSessionActionsTest, ABlankApprovalSendsTheDefaultReasonAndANullNote) {
    // Both inputs are trimmed first. A blank reason turns into the default code, a blank note into
    // null, so the service never receives bare spaces. The keys keep the order in which they are
    // written.
    EXPECT_EQ(countApprovalBody(QStringLiteral("  "), QStringLiteral(" ")).dump(),
              R"({"reason_code":"inventory_count_approval","note":null})");
    EXPECT_EQ(countApprovalBody(QStringLiteral(" shelf_audit "), QStringLiteral(" ok ")).dump(),
              R"({"reason_code":"shelf_audit","note":"ok"})");
}

TEST(CountScanTest, NothingIsSentWithoutACodeOrAPositiveQuantityAndNoiseCountsOne) {
    const struct {
        const char* code;
        const char* quantity;
        bool sent;
        double counted;
    } cases[] = {{"", "2", false, 0},        {"   ", "2", false, 0}, {"C", "0", false, 0},
                 {"C", "-1", false, 0},      {"C", "abc", true, 1},  {"C", "", true, 1},
                 {" C ", " 2.5 ", true, 2.5}};
    for (const auto& c : cases) {
        const auto scan = readCountScan(QString::fromLatin1(c.code), QString::fromLatin1(c.quantity));
        // This has to stop the test, because the values below are read through the optional.
        ASSERT_EQ(scan.has_value(), c.sent) << "'" << c.code << "' x '" << c.quantity << "'";
        if (scan) {
            EXPECT_EQ(scan->code, "C");
            EXPECT_DOUBLE_EQ(scan->quantity, c.counted);
        }
    }
    // The quantity is a floating-point number, so a whole 2 is written as 2.0.
    EXPECT_EQ(countScanBody({"C", 2}, "op-1").dump(),
              R"({"barcode":"C","quantity":2.0,"count_source":"scanner","operation_id":"op-1"})");
}

// The operation id lets a repeated send be recognised as the same scan, so it must stay the same
// until an answer comes, and must change as soon as the scan does.
TEST(CountScanTest, APendingIdIsResentOnlyForTheSameScan) {
    int made = 0;
    // The id maker is passed in and counts its calls, so the number in each id tells how many were
    // made so far.
    PendingCountScan pending([&made] { return "op-" + std::to_string(++made); });
    EXPECT_EQ(pending.operationIdFor({"C", 2}), "op-1");
    EXPECT_EQ(pending.operationIdFor({"C", 2}), "op-1") << "no answer came: the same scan again";
    EXPECT_EQ(pending.operationIdFor({"C", 3}), "op-2") << "another quantity is another scan";
    EXPECT_EQ(pending.operationIdFor({"D", 3}), "op-3") << "another code is another scan";
    // Settling forgets the pending id. The next scan gets a new one even with the same code and
    // quantity, because scanning an item twice is two counts.
    pending.settle();
    EXPECT_FALSE(pending.pendingId());
    EXPECT_EQ(pending.operationIdFor({"D", 3}), "op-4") << "an answered scan is never resent";
}

TEST(CountLinesFilterTest, SearchAndStateNarrowTheLinesInPositionOrder) {
    // The lines are stored out of position order, so a filter that merely kept the input order
    // would fail.
    std::vector<InventoryCountLineRecord> lines(4);
    lines[0].id = "a";
    lines[0].position = 3;
    lines[0].productName = "Tea";
    lines[0].sku = "TEA-1";
    lines[0].countState = "matched";
    lines[0].countedQuantity = 4;
    lines[1].id = "b";
    lines[1].position = 1;
    lines[1].productName = "Rice";
    lines[1].countState = "shortage";
    lines[1].countedQuantity = 1;
    lines[2].id = "c";
    lines[2].position = 2;
    lines[2].productName = "Beans";
    lines[2].categoryName = "Dry goods";
    lines[2].countState = "matched";  // says matched, yet not counted
    lines[3].id = "d";
    lines[3].position = 0;
    lines[3].productName = "Oil";
    lines[3].countState = "overstock";
    lines[3].countedQuantity = 9;
    // Joins the ids of the lines found into one string, which checks both the choice and the order
    // at once.
    const auto ids = [&](const char* query, const char* state) {
        std::string out;
        for (const auto* line : filterCountLines(lines, QString::fromLatin1(query), state)) {
            out += line->id;
        }
        return out;
    };
    // Positions 0, 1, 2 and 3 belong to d, b, c and a.
    EXPECT_EQ(ids("", "all"), "dbca");
    // Pending is decided by the missing counted quantity and not by the state, so line c is found
    // here although its state says matched.
    EXPECT_EQ(ids("", "pending"), "c");
    // Discrepancy covers overstock (d) and shortage (b) together.
    EXPECT_EQ(ids("", "discrepancy"), "db");
    // Here the state alone decides, so line c shows up under matched as well as under pending.
    EXPECT_EQ(ids("", "matched"), "ca");
    EXPECT_EQ(ids("", "shortage"), "b");
    EXPECT_EQ(ids("", "overstock"), "d");
    EXPECT_EQ(ids(" tea-1 ", "all"), "a") << "an upper-case SKU found in lower case";
    // The search also covers the category name; "dry" occurs in no product name.
    EXPECT_EQ(ids("dry", "all"), "c");
    // Search and state must both hold, so two matched lines are still dropped when the query finds
    // nothing.
    EXPECT_EQ(ids("zzz", "matched"), "");
}

TEST(CountSessionFormTest, TheBodyHoldsEveryKeyInOrderWithNullsForWhatIsMissing) {
    CountSessionForm form;
    form.storeId = "s1";
    form.clientReference = "ref-1";
    form.branchId = " b1";
    form.name = QStringLiteral("  Main Count audit 2025-03-07 ");
    form.query = QStringLiteral("   ");
    form.notes = QStringLiteral("  ");
    // The name is trimmed but the branch id is sent exactly as held, with its space. A blank query
    // becomes empty text, whereas blank notes become null. The fields not set above show the
    // defaults of the form, such as a partial scope and an immediate start.
    EXPECT_EQ(countSessionBody(form).dump(),
              R"({"store_id":"s1","client_reference":"ref-1","branch_id":" b1","warehouse_id":null,)"
              R"("name":"Main Count audit 2025-03-07","scope_type":"partial","query":"","notes":null,)"
              R"("supplier_id":null,"category_ids":[],"low_stock_only":false,"out_of_stock_only":false,)"
              R"("include_variants":true,"start_immediately":true})");

    form.warehouseId = "w1";
    form.supplierId = "sup-1";
    form.scopeType = "full";
    form.notes = QStringLiteral(" Back room ");
    form.toggleCategory("C2", true);
    form.toggleCategory("C1", true);
    const Json body = countSessionBody(form);
    // Categories keep the order in which they were picked and are not sorted.
    EXPECT_EQ(body["category_ids"], Json({"C2", "C1"}));
    EXPECT_EQ(body["notes"], "Back room");
    EXPECT_EQ(body["warehouse_id"], "w1");
    // Switching a category off and on again moves it to the end, so C2 now follows C1.
    form.toggleCategory("C2", false);
    form.toggleCategory("C2", true);
    EXPECT_EQ(countSessionBody(form)["category_ids"], Json({"C1", "C2"}));
}

TEST(CountSessionFormTest, TheDefaultNameIsTheBranchTheLabelAndTheDate) {
    // The second branch has a blank name. It must give the same default as an unknown branch id,
    // without a leading space before the label.
    const std::vector<BranchOption> branches{{"b1", "Harbour", std::nullopt}, {"b2", "   ", std::nullopt}};
    const QString label = QStringLiteral("Count audit");
    EXPECT_EQ(defaultCountSessionName(branches, std::string("b1"), label, QDate(2025, 11, 20)),
              QStringLiteral("Harbour Count audit 2025-11-20"));
    // Month and day are filled to two digits, so 7 March reads 03-07.
    EXPECT_EQ(defaultCountSessionName(branches, std::string("b2"), label, QDate(2025, 3, 7)),
              QStringLiteral("Count audit 2025-03-07"));
    EXPECT_EQ(defaultCountSessionName(branches, std::string("nope"), label, QDate(2025, 3, 7)),
              QStringLiteral("Count audit 2025-03-07"));
    CountSessionForm form;
    EXPECT_FALSE(countSessionHasBranch(form));
    // An id made of spaces counts as no branch, just like one that was never set.
    form.branchId = "  ";
    EXPECT_FALSE(countSessionHasBranch(form));
}

TEST(CountSessionFormTest, CategoriesAreOnePerIdRenamedByLaterProductsAndSortedByLowerCaseName) {
    // Puts the category id on the product and the name in the nested category, the two places the
    // options are built from.
    const auto product = [](const char* categoryId, const char* name) {
        PosProduct p;
        p.categoryId = std::string(categoryId);
        PosCategory category;
        category.name = name;
        p.category = category;
        return p;
    };
    // C1 appears twice and the later "drinks " wins, trimmed. The product with a blank id and the
    // one with a blank name are left out. Comparing in lower case puts beer before cider; a plain
    // comparison would put capital letters first.
    const std::vector<PosProduct> products{
        product("C1", "Drinks"),  product("C2", "beer"),  product(" ", "Ghost"), product("C3", "Apples"),
        product("C1", "drinks "), product("C4", "cider"), product("C5", "  ")};
    const std::vector<CountCategoryOption> expected{
        {"C3", "Apples"}, {"C2", "beer"}, {"C4", "cider"}, {"C1", "drinks"}};
    EXPECT_EQ(countCategoryOptions(products), expected);
}

// The quotes in the session name are there to test escaping. The other figures are simple enough
// to check by eye in the expected CSV.
InventoryCountReportRecord teaReport() {
    InventoryCountReportRecord report;
    report.summary.name = "Shelf \"B\"";
    report.summary.status = "approved";
    report.summary.branchName = "Main";
    report.summary.expectedTotalQuantity = 7;
    report.summary.countedTotalQuantity = 7.25;
    report.summary.accuracyPercentage = 96.5;
    InventoryCountLineRecord line;
    line.productName = "Tea";
    line.sku = "T1";
    line.expectedQuantity = 7;
    line.countedQuantity = 7.25;
    line.discrepancyQuantity = 0.25;
    line.countState = "overstock";
    line.baseUnitCode = "box";
    report.lines.push_back(line);
    return report;
}

TEST(CountReportCsvTest, TheReportIsWrittenByteForByte) {
    // Texts are always quoted and a quote inside is doubled; numbers stand bare. A blank line
    // separates the summary from the line table, and the last row also ends with a newline.
    EXPECT_EQ(countReportCsv(teaReport()),
              "Session,Status,Branch,Expected,Counted,Variance,Accuracy\n"
              "\"Shelf \"\"B\"\"\",\"approved\",\"Main\",7.0,7.25,0.25,96.5\n"
              "\n"
              "Product,Variant,SKU,Barcode,Expected,Counted,Variance,State,Unit\n"
              "\"Tea\",\"\",\"T1\",\"\",7.0,7.25,0.25,\"overstock\",\"box\"\n");
}

TEST(CountReportCsvTest, UncountedLinesCommasFormulasAndAbsoluteVarianceStayInTheirFields) {
    InventoryCountReportRecord report = teaReport();
    report.summary.branchName.reset();
    report.lines[0].productName = "=SUM(A1)";
    report.lines[0].discrepancyQuantity = 2;
    InventoryCountLineRecord second;
    second.productName = "Rice, long";
    second.variantName = "-5kg";
    second.discrepancyQuantity = -3;
    second.expectedQuantity = 12;
    report.lines.push_back(second);
    const std::string csv = countReportCsv(report);
    // The variance sums absolute values: 2 and -3 give 5.0, where a signed sum would give -1.0.
    // Expected stays at 7.0 despite the added line of 12, as it comes from the summary and not
    // from the lines. The missing branch becomes an empty quoted field.
    EXPECT_NE(csv.find("\"Shelf \"\"B\"\"\",\"approved\",\"\",7.0,7.25,5.0,96.5\n"), std::string::npos)
        << csv;
    // A leading apostrophe makes a spreadsheet treat the field as text and not run it as a
    // formula.
    EXPECT_NE(csv.find("\"'=SUM(A1)\",\"\",\"T1\""), std::string::npos) << csv;
    // The uncounted quantity is an empty field between two commas, not 0.0, so it can't be
    // mistaken for a counted zero. The variance -3.0 gets no apostrophe because it is a number,
    // while the text "-5kg" does. The comma in the name is held by the quotes.
    EXPECT_NE(csv.find("\"Rice, long\",\"'-5kg\",\"\",\"\",12.0,,-3.0,\"pending\",\"\"\n"), std::string::npos)
        << csv;

    InventoryCountReportRecord empty;
    // A report with nothing set still has both header rows, and the summary row shows the default
    // draft status with zeros.
    EXPECT_EQ(countReportCsv(empty),
              "Session,Status,Branch,Expected,Counted,Variance,Accuracy\n"
              "\"\",\"draft\",\"\",0.0,0.0,0.0,0.0\n\n"
              "Product,Variant,SKU,Barcode,Expected,Counted,Variance,State,Unit\n");
}

TEST(CountReportCsvTest, NumbersAreTheShortestRoundTripWithAFraction) {
    // A whole number gets ".0", other values have just the digits needed to read the same double
    // back, so 0.1 doesn't turn into a long tail. Large values have no grouping.
    const std::pair<double, const char*> cases[] = {
        {12, "12.0"}, {2.5, "2.5"}, {0.1, "0.1"}, {-3, "-3.0"}, {1234567.125, "1234567.125"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(csvNumber(value), text);
    }
    // Tab and carriage return are in the set next to the formula signs; each gets the apostrophe
    // when it comes first.
    for (const char c : std::string("=+-@\t\r")) {
        EXPECT_EQ(csvTextField(std::string(1, c) + "x"), std::string("\"'") + c + "x\"");
    }
    // A sign further inside the text is harmless to the field and stays without an apostrophe.
    EXPECT_EQ(csvTextField("a=b"), "\"a=b\"");
}

TEST(CountReportCsvTest, FileNameBasesFollowTheSafeFileNameRule) {
    // Leading and trailing dots go, and a slash becomes an underscore, so "../x" ends as "_x" and
    // can't point to another folder. A name with nothing left takes the default. ".CON" loses its
    // dot and would then be a device name reserved by Windows, hence the underscore. Dots in the
    // middle stay.
    const std::pair<const char*, const char*> cases[] = {
        {"count-CS-1", "count-CS-1"},   {"../x", "_x"},   {"....", "inventory-count-report"},
        {"", "inventory-count-report"}, {".CON", "_CON"}, {"n..ul..", "n..ul"},
    };
    for (const auto& [base, name] : cases) {
        EXPECT_EQ(countReportFileBase(base), QString::fromLatin1(name)) << base;
    }
}

}  // namespace
}  // namespace nelvo
