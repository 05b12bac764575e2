// Reading the service's fiscal answers: defaults of missing members, failures of members of the
// wrong kind, and the texts the screens show.
#include "core/json/json_decode_error.h"
#include "features/fiscalization/domain/fiscal_store_counts.h"
#include "features/fiscalization/domain/fiscal_terminal.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Only the id is given, so the other values are defaults. The default status is neither active nor
// blocked: the two questions are not opposites of each other.
TEST(FiscalTerminalTest, ATerminalWithoutPrimaryOrStatusIsAPrimaryTerminalAwaitingActivation) {
    const FiscalTerminal terminal = FiscalTerminal::fromJson(Json{{"id", "T1"}});
    EXPECT_TRUE(terminal.isPrimary);
    EXPECT_EQ(terminal.status, "pending_activation");
    EXPECT_FALSE(terminal.isActive());
    EXPECT_FALSE(terminal.isBlocked());
    EXPECT_TRUE(terminal.taxRates.empty());

    // Text that is no date gives an absent time, and entries of the tax rates that are not objects
    // are skipped, so one of three remains. Neither spoils the rest of the terminal.
    const FiscalTerminal blocked = FiscalTerminal::fromJson(Json{
        {"status", "blocked"},
        {"is_primary", false},
        {"last_config_synced_at", "not a date"},
        {"tax_rates", Json::array({"junk", Json{{"id", "A"}, {"name", "Standard"}, {"rate", 16.5}}, 3})}});
    EXPECT_TRUE(blocked.isBlocked());
    EXPECT_FALSE(blocked.isPrimary);
    EXPECT_FALSE(blocked.lastConfigSyncedAt.has_value());
    ASSERT_EQ(blocked.taxRates.size(), 1u);
    EXPECT_EQ(blocked.taxRates[0].label(), "Standard (A) \u2014 16.5%");
}

// Unlike unreadable text in a date or stray entries in a list, a member of another JSON kind is
// refused. Each case holds one such member, so the exception has a single possible cause. The
// store id is checked even though the model does not keep it.
TEST(FiscalTerminalTest, MembersOfTheWrongKindFailTheWholeTerminal) {
    const struct {
        const char* name;
        Json terminal;
    } cases[] = {
        {"a rate given as text", Json{{"tax_rates", Json::array({Json{{"id", "A"}, {"rate", "16"}}})}}},
        {"a status that is a number", Json{{"status", 1}}},
        {"a primary flag that is text", Json{{"is_primary", "true"}}},
        {"tax rates that are an object", Json{{"tax_rates", Json::object()}}},
        {"a dropped store id that is a number", Json{{"store_id", 7}}},
        {"a sync time that is a number", Json{{"last_config_synced_at", 1700000000}}},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(FiscalTerminal::fromJson(c.terminal), JsonDecodeError) << c.name;
    }
}

TEST(FiscalTerminalTest, TaxRateLabelsWriteTheRateWithAtLeastOneDecimal) {
    const struct {
        // A whole 16 is written as 16.0. Without a rate, or with null, the dash and percentage are
        // left out altogether. An id given as a number becomes text, and a missing name leaves
        // only the space before the bracket.
        Json rate;
        std::string label;
    } cases[] = {
        {Json{{"id", "A"}, {"name", "Standard"}, {"rate", 16}}, "Standard (A) \u2014 16.0%"},
        {Json{{"id", "B"}, {"name", "Reduced"}, {"rate", 16.5}}, "Reduced (B) \u2014 16.5%"},
        {Json{{"id", "E"}, {"name", "Exempt"}, {"rate", 0}}, "Exempt (E) \u2014 0.0%"},
        {Json{{"id", 3}}, " (3)"},
        {Json{{"id", "Z"}, {"name", "Zero"}, {"rate", nullptr}, {"chargeMode", 2}}, "Zero (Z)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FiscalTaxRate::fromJson(c.rate).label(), c.label) << c.rate.dump();
    }
}

// Blankness is judged after trimming, but a label that passes is returned as it was, with its
// spaces: " Front " stays " Front ".
TEST(FiscalTerminalTest, TheDisplayLabelFallsBackToTheTerminalIdThenTill) {
    const struct {
        Json terminal;
        std::string shown;
    } cases[] = {
        {Json{{"label", " Front "}, {"terminal_id", "T-1"}}, " Front "},
        {Json{{"label", "   "}, {"terminal_id", "T-1"}}, "T-1"},
        {Json{{"label", "   "}, {"terminal_id", " "}}, "Till"},
        {Json::object(), "Till"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FiscalTerminal::fromJson(c.terminal).displayLabel(), c.shown) << c.terminal.dump();
    }
}

TEST(FiscalStoreCountsTest, CountsTruncateAndRefuseText) {
    // 12.9 is cut to 12, not rounded to 13, and the two members left out count as 0. Text is
    // refused even when it holds digits, as the last check shows with "2".
    const FiscalDashboardSummary summary = FiscalDashboardSummary::fromJson(Json{
        {"sales", 12.9}, {"fiscalized", 10}, {"rejected", 1}, {"last_checked_at", "2026-12-16T09:00:00Z"}});
    EXPECT_EQ(summary.sales, 12);
    EXPECT_EQ(summary.fiscalized, 10);
    EXPECT_EQ(summary.pending, 0);
    EXPECT_EQ(summary.rejected, 1);
    EXPECT_EQ(summary.needsReconciliation, 0);
    EXPECT_THROW(FiscalDashboardSummary::fromJson(Json{{"pending", "2"}}), JsonDecodeError);
}

TEST(FiscalStoreCountsTest, ReconciliationTextsAreTrimmedAndBlanksGiveNone) {
    // These members are more lenient than the counts: numbers are accepted and turned into text,
    // so the id 41 becomes "41" and the error 500 becomes "500".
    const FiscalReconciliationItem item = FiscalReconciliationItem::fromJson(
        Json{{"id", 41}, {"invoice_number", "  "}, {"eis_invoice_number", " EIS-9 "}, {"last_error", 500}});
    EXPECT_EQ(item.id, "41");
    EXPECT_FALSE(item.invoiceNumber.has_value());
    EXPECT_EQ(item.eisInvoiceNumber, "EIS-9");
    EXPECT_EQ(item.lastError, "500");
}

}  // namespace
}  // namespace nelvo
