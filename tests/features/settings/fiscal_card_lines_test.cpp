// The data-dependent lines of the fiscal compliance card.
#include "features/settings/domain/fiscal_card_lines.h"

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// Zero has a sentence of its own, and one and two cover the singular and the plural.
TEST(FiscalCardLinesTest, PendingLineCountsTransactions) {
    EXPECT_EQ(fiscalPendingLine(0), "All submitted transactions are up to date.");
    EXPECT_EQ(fiscalPendingLine(1), "1 transaction waiting for automatic synchronization.");
    EXPECT_EQ(fiscalPendingLine(2), "2 transactions waiting for automatic synchronization.");
}

TEST(FiscalCardLinesTest, FactsLeaveOutWhatIsMissingOrBlank) {
    FiscalTerminal pending;
    pending.tin = "  ";
    pending.lastConfigSyncedAt = DateTime::fromFields(2026, 3, 4, 5, 6, 7, 89, 0, true);
    // The 89 milliseconds must come out padded to three digits, as ".089".
    const auto facts = fiscalTerminalFacts(pending);
    ASSERT_EQ(facts.size(), 1u);
    // rfind with position 0 tests for a prefix. The next check rules out the ISO "T" between date
    // and time; the label has no capital T that could confuse it.
    EXPECT_EQ(facts[0].rfind("Last config sync: ", 0), 0u);
    EXPECT_EQ(facts[0].find('T'), std::string::npos);
    EXPECT_NE(facts[0].find(".089"), std::string::npos);

    FiscalTerminal active;
    active.tin = "1000";
    active.siteId = "S1";
    active.terminalId = "T9";
    // The order is fixed by the function: the terminal id comes before the site id, though it was
    // set later.
    EXPECT_EQ(fiscalTerminalFacts(active),
              (std::vector<std::string>{"TIN: 1000", "Terminal ID: T9", "Site ID: S1"}));
}

TEST(FiscalCardLinesTest, ReconciliationLineAndNoteLength) {
    FiscalReconciliationItem item;
    // Missing numbers show as a dash, and a present one is trimmed, as " INV-7 " shows below.
    EXPECT_EQ(fiscalReconciliationLine(item), "Invoice - \u00B7 MRA number -");
    item.invoiceNumber = " INV-7 ";
    item.eisInvoiceNumber = "77";
    EXPECT_EQ(fiscalReconciliationLine(item), "Invoice INV-7 \u00B7 MRA number 77");

    // Length is counted after trimming: "call" has four characters and fails, "calls" has five and
    // passes.
    EXPECT_FALSE(fiscalNoteIsRecordable("  call  "));
    EXPECT_TRUE(fiscalNoteIsRecordable("  calls  "));
    // Five Arabic letters are five characters, not ten bytes.
    EXPECT_TRUE(fiscalNoteIsRecordable("\u0645\u0643\u0627\u0644\u0645"));
    // Four letters take eight bytes in UTF-8, so a check on bytes would wrongly accept this.
    EXPECT_FALSE(fiscalNoteIsRecordable("\u0645\u0643\u0627\u0644"));
}

}  // namespace
}  // namespace nelvo::test
